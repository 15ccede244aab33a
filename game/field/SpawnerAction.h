#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::Leveldesign {

class MilitaryBase;
class Spawner;

// One step of a field spawner's script: a single unit placed near the base, or a column of
// units drawn across the spawn point.
struct SpawnerAction {
    const Units::UnitData* spawnUnitType = nullptr;  // its unitName, price and drawBlockRange
    int spawnCount = 1;
    float spawnDelay = 0.f;     // after the previous action
    float spawnTime = 0.f;      // computed: from the start of a pass
    float remainingEnergy = 0;  // computed: the planned enemy energy left after it

    // A single unit at a jittered point (when the base is enemy-held), or a column drawn by a
    // routine on spawnBase (it stops if the base's object is deactivated).
    void Execute(MilitaryBase& spawnBase, Spawner& by);
    int SpawnCountFactor() const { return spawnCountFactor; }
    Spawner* LastSpawner() const { return spawner.Get(); }

    static void Describe(engine::Fields<SpawnerAction>& f) {
        f.Add("spawnUnitType", &SpawnerAction::spawnUnitType)
            .Add("spawnCount", &SpawnerAction::spawnCount)
            .Add("spawnDelay", &SpawnerAction::spawnDelay)
            .Add("spawnTime", &SpawnerAction::spawnTime)
            .Add("remainingEnergy", &SpawnerAction::remainingEnergy);
    }

private:
    static engine::Routine SmoothDraw(engine::Ref<Spawner> by, const Units::UnitData* type, int count);

    int spawnCountFactor = 0;
    engine::Ref<Spawner> spawner;
};

}  // namespace Skirmora::Leveldesign
