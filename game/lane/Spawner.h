#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/lane/Lane.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SpawnPoint.h"
#include "game/lane/SpawnerSequence.h"

namespace Pathrift {

// Plays an enemy base's script down the lane that ends at the base, on scaled game time. Its
// clock stands still while the player holds the lane's enemy end; it stops for good when the
// base is taken, and then switches the lane off.
class Spawner : public engine::Component {
public:
    engine::Ref<MilitaryBase> militaryBase;
    SpawnerSequence spawnSequence;
    engine::Ref<SpawnPoint> spawnPoint;
    engine::Ref<Lane> targetLane;

    float spawnTime = 0.f;  // since the current pass began; negative during the loop delay
    int spawnIndex = 0;

    // After each action runs, with the action and its index.
    engine::Event<const SpawnerAction&, int> onExecuteSequence;

    struct SpawnPlacement {
        bool canSpawn = false;
        glm::vec3 position{0.f};
        engine::SceneObject* orientation = nullptr;
    };

    Lane* TargetLane() const { return targetLane.Get(); }
    const SpawnerAction* CurrentAction() const { return currentAction_; }
    bool IsSpawning() const;
    // A random position around the spawn point and its orientation; canSpawn is the base's.
    SpawnPlacement GetSpawnPoint() const;
    std::vector<const UnitData*> GetunitData() const;
    void StartSpawn();

    void Update() override;

    static void Describe(engine::Fields<Spawner>& f) {
        f.Add("militaryBase", &Spawner::militaryBase)
            .Add("spawnSequence", &Spawner::spawnSequence)
            .Add("spawnPoint", &Spawner::spawnPoint)
            .Add("targetLane", &Spawner::targetLane);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MilitaryBase_OnTaken();

    SpawnerAction* currentAction_ = nullptr;
    engine::ScopedConnection baseTaken_;
};

}  // namespace Pathrift
