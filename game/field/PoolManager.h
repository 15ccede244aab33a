#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/kit/Singleton.h"
#include "game/units/field/UnitData.h"

namespace Skirmora {

// The scene's front for the unit factory's pools.
class PoolManager : public TARVENGameKit::Singleton<PoolManager> {
public:
    engine::Ref<engine::SceneObject> unitSelector;  // editor-set; not read by the pools

    // A pool for each kind given, in order (null kinds skipped).
    void AddPool(const std::vector<const Units::UnitData*>& data);
    void AddPool(const Units::UnitData& data);
    // Every handed-out unit back in its pool.
    void DespawnAll();
    // Recalls every unit, then prepares one pool per distinct kind of the level (the first of
    // repeated kinds kept), logging each kind's name.
    void InitializeLevel(const std::vector<const Units::UnitData*>& levelUnits);

    static void Describe(engine::Fields<PoolManager>& f) {
        f.Add("unitSelector", &PoolManager::unitSelector);
    }
};

}  // namespace Skirmora
