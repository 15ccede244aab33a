#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

class MilitaryBase;
class Spawner;

// One step of an enemy base's script: send spawnCount units of spawnUnitType, spawnDelay
// seconds after the previous step.
struct SpawnerAction {
    const UnitData* spawnUnitType = nullptr;
    int spawnCount = 0;      // 0 or less sends none
    float spawnDelay = 0.f;  // design input: seconds after the previous action
    // Computed by SpawnerSequence::OnSpawnActionChanged and stored with the level.
    float spawnTime = 0.f;         // seconds from the start of a pass
    float remainingEnergy = 0.f;   // the opponent's estimated energy after the action
    engine::Ref<Spawner> spawner;  // the spawner that last ran it

    // Runs the action from spawnBase: a burst of units 0.35 s of game time apart on the base
    // (which keeps spawning them even if it is taken meanwhile), or one unit when the base may
    // spawn.
    void Execute(MilitaryBase& spawnBase, Spawner& bySpawner);

    static void Describe(engine::Fields<SpawnerAction>& f) {
        f.Add("spawnUnitType", &SpawnerAction::spawnUnitType)
            .Add("spawnCount", &SpawnerAction::spawnCount)
            .Add("spawnDelay", &SpawnerAction::spawnDelay)
            .Add("spawnTime", &SpawnerAction::spawnTime)
            .Add("remainingEnergy", &SpawnerAction::remainingEnergy);
    }
};

// An enemy base's script, played in passes separated by loopDelay.
struct SpawnerSequence {
    static constexpr float kBurstInterval = 0.35f;

    int targetEnergy = 50;  // the opponent's energy cap in the design-time estimate
    float loopDelay = 5.f;
    std::vector<SpawnerAction> spawnActions;
    // Computed with the actions' times.
    float totalDuration = 0.f;
    float totalSpawnCount = 0.f;

    // Content tool, whenever the actions change: each action's spawnTime (running sum of the
    // delays) and remainingEnergy (the opponent regenerating at ENERGY_PER_SECOND_ENEMY up to
    // targetEnergy and paying the units' prices), and the totals. Never run in play.
    void OnSpawnActionChanged();

    static void Describe(engine::Fields<SpawnerSequence>& f) {
        f.Add("targetEnergy", &SpawnerSequence::targetEnergy)
            .Add("loopDelay", &SpawnerSequence::loopDelay)
            .Add("spawnActions", &SpawnerSequence::spawnActions)
            .Add("totalDuration", &SpawnerSequence::totalDuration)
            .Add("totalSpawnCount", &SpawnerSequence::totalSpawnCount);
    }
};

}  // namespace Pathrift
