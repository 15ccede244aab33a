/*
 * Plain public data with defaults, exposed to the engine's field system and without logic of its
 * own.
 */
#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace Pathrift {

// Per-kind settings; the lane behaviour does not read them.
class UnitSettings : public engine::Asset {
public:
    UnitOwner unitOwner = UnitOwner::Ally;
    engine::LayerMask oppositeSideLayerMask{};
    float spawnAnimDuration = 0.25f;

    // Ties each field name to its member; a new member stays unknown to the field system until it
    // is added here.
    static void Describe(engine::Fields<UnitSettings>& f) {
        f.Add("unitOwner", &UnitSettings::unitOwner)
            .Add("oppositeSideLayerMask", &UnitSettings::oppositeSideLayerMask)
            .Add("spawnAnimDuration", &UnitSettings::spawnAnimDuration);
    }
};

}  // namespace Pathrift
