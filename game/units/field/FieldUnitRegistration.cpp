#include "game/units/field/FieldUnitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/units/field/ProgressionData.h"
#include "game/units/field/UnitData.h"
#include "game/units/field/UnitSettings.h"

namespace Skirmora::Units {

void RegisterFieldUnitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<UnitData>("Skirmora.Units.UnitData");
    r.RegisterAsset<UnitSettings>("Skirmora.Units.UnitSettings");
    r.RegisterAsset<AllyProgressionData>("Skirmora.Units.ProgressionData");
    r.RegisterAsset<EnemyProgressionData>("Skirmora.Units.EnemyProgressionData");
}

}  // namespace Skirmora::Units
