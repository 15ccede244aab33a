/*
 * Registers the lane unit data and settings assets with the engine's type registry under their
 * Pathrift names.
 */
#include "game/units/lane/LaneUnitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/units/lane/UnitData.h"
#include "game/units/lane/UnitSettings.h"

namespace Pathrift {

void RegisterLaneUnitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<UnitData>("Pathrift.UnitData");
    r.RegisterAsset<UnitSettings>("Pathrift.UnitSettings");
}

}  // namespace Pathrift
