#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "game/units/field/FieldUnitTypes.h"
#include "game/units/field/ProgressionData.h"

namespace Skirmora::Units {

// Settings of one side of a field unit kind.
class UnitSettings : public engine::Asset {
public:
    UnitOwner unitOwner = UnitOwner::Ally;
    float sightRange = 0.f;  // the unit scans at least its attack range
    engine::LayerMask oppositeSideLayerMask{};
    float moveSpeed = 2.5f;  // not read by the unit
    float turnSpeed = 0.5f;
    float maxAttackAngle = 30.f;  // degrees, horizontal, for an attack to start
    float spawnAnimDuration = 0.25f;
    const ProgressionData* progressionData = nullptr;
    const engine::Material* bodyMat = nullptr;  // not read by the unit
    const engine::Material* headMat = nullptr;

    static void Describe(engine::Fields<UnitSettings>& f) {
        f.Add("unitOwner", &UnitSettings::unitOwner)
            .Add("sightRange", &UnitSettings::sightRange)
            .Add("oppositeSideLayerMask", &UnitSettings::oppositeSideLayerMask)
            .Add("moveSpeed", &UnitSettings::moveSpeed)
            .Add("turnSpeed", &UnitSettings::turnSpeed)
            .Add("maxAttackAngle", &UnitSettings::maxAttackAngle)
            .Add("spawnAnimDuration", &UnitSettings::spawnAnimDuration)
            .Add("progressionData", &UnitSettings::progressionData)
            .Add("bodyMat", &UnitSettings::bodyMat)
            .Add("headMat", &UnitSettings::headMat);
    }
};

}  // namespace Skirmora::Units
