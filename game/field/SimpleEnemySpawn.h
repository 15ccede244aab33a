#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::Leveldesign {

class MilitaryBase;

// A plain timer: once the game has started, a row of enemy units every spawnFrequency seconds
// while its base is enemy-held (the timer holds still otherwise).
class SimpleEnemySpawn : public engine::Component {
public:
    engine::Ref<MilitaryBase> militaryBase;
    float firstSpawnTime = 2.5f;
    int spawnCount = 5;
    float spawnFrequency = 5.f;
    float spawnOffset = 0.5f;
    // The kind spawned (its template is what the pool instantiates).
    const Units::UnitData* enemyUnitData = nullptr;
    engine::Ref<engine::SceneObject> spawnTransform;  // the row's anchor and orientation

    bool Started() const { return _started; }
    float SpawnDelta() const { return _spawnDelta; }

    // Declared here, defined beside the class: the referenced types must be complete.
    static void Describe(engine::Fields<SimpleEnemySpawn>& f);

    void Update() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void GameManager_OnGameStart();
    void SpawnRow();

    bool _started = false;
    float _spawnDelta = 0.f;
};

}  // namespace Skirmora::Leveldesign
