#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "game/field/SpawnerAction.h"

namespace Skirmora::Leveldesign {

// A field spawner's looping script and its planned enemy energy.
struct SpawnerSequence {
    int targetEnergy = 50;  // start value and cap of the plan
    std::vector<SpawnerAction> spawnActions;
    float totalDuration = 0.f;    // computed: sum of the delays
    float totalSpawnCount = 0.f;  // computed: sum of the counts

    // The computed fields from the actions (the content tool runs it when actions change).
    void OnSpawnActionChanged();

    static void Describe(engine::Fields<SpawnerSequence>& f) {
        f.Add("targetEnergy", &SpawnerSequence::targetEnergy)
            .Add("spawnActions", &SpawnerSequence::spawnActions)
            .Add("totalDuration", &SpawnerSequence::totalDuration)
            .Add("totalSpawnCount", &SpawnerSequence::totalSpawnCount);
    }
};

}  // namespace Skirmora::Leveldesign
