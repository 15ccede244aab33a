#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/field/SpawnPoint.h"
#include "game/field/SpawnerSequence.h"

namespace Skirmora::Leveldesign {

class MilitaryBase;

// Plays its base's looping script while started: each action runs when the pass's clock
// reaches its time, one action a frame; the spawn point moves while the base is under attack.
class Spawner : public engine::Component {
public:
    // A spawn point's position and orientation; ok only while the base is enemy-held.
    struct Place {
        bool ok = false;
        glm::vec3 position{0.f};
        engine::Ref<engine::SceneObject> orientation;
        glm::quat Rotation() const;
        glm::vec3 Right() const;
    };

    engine::Ref<MilitaryBase> militaryBase;
    SpawnerSequence spawnSequence;
    engine::Ref<SpawnPoint> spawnPoint;
    engine::Ref<SpawnPoint> spawnPointAttacked;

    engine::Event<const SpawnerAction&, int> onExecuteSequence;

    // From the first action; a script without actions is refused (logged).
    void StartSpawn();
    void StopSpawn() { isSpawning_ = false; }
    bool IsSpawning() const { return isSpawning_; }
    float SpawnTime() const { return spawnTime; }
    int SpawnIndex() const { return spawnIndex; }
    Place GetSpawnPoint() const;
    std::vector<const Units::UnitData*> GetunitData() const;

    // Declared here, defined beside the class: the referenced types must be complete.
    static void Describe(engine::Fields<Spawner>& f);

    void Update() override;

private:
    bool isSpawning_ = false;
    float spawnTime = 0.f;
    int spawnIndex = 0;
};

}  // namespace Skirmora::Leveldesign
