#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/lane/Lane.h"
#include "game/lane/MilitaryBase.h"

namespace Pathrift {

// The root of a level scene: lists the level's lanes and bases, registers the level with the
// level manager once its scene has loaded, and decides the outcome: as many enemy-base takings
// as the level has enemy bases win it, the player's base taken loses it.
class LevelObjectives : public engine::Component {
public:
    // Editor-computed by Refresh, stored with the level.
    engine::Ref<MilitaryBase> startingBase;
    std::vector<engine::Ref<MilitaryBase>> levelBases;
    std::vector<engine::Ref<MilitaryBase>> enemyBases;
    std::vector<engine::Ref<Lane>> levelSplines;
    // Editor-set.
    bool customLevelMoveSpeed = false;
    float moveSpeed = 4.f;
    bool isTutorialLevel = false;

    int _takenBasesCount = 0;

    MilitaryBase* StartingBase() const { return startingBase.Get(); }
    const std::vector<engine::Ref<MilitaryBase>>& EnemyBases() const { return enemyBases; }
    const std::vector<engine::Ref<Lane>>& LevelLanes() const { return levelSplines; }

    // Content tool: recomputes the lanes and bases from the objects below this one, in
    // hierarchy order; the first base is the player's, the enemy bases are those owned by
    // the opponent now.
    void Refresh();

    // Lets every base of the level spawn.
    void StartLevel();

    static void Describe(engine::Fields<LevelObjectives>& f) {
        f.Add("startingBase", &LevelObjectives::startingBase)
            .Add("levelBases", &LevelObjectives::levelBases)
            .Add("enemyBases", &LevelObjectives::enemyBases)
            .Add("customLevelMoveSpeed", &LevelObjectives::customLevelMoveSpeed)
            .Add("moveSpeed", &LevelObjectives::moveSpeed)
            .Add("levelSplines", &LevelObjectives::levelSplines)
            .Add("isTutorialLevel", &LevelObjectives::isTutorialLevel);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void EnemyBase_OnTaken();
    void CompleteLevel();
    void FailLevel();
    std::vector<engine::ScopedConnection> enemyBasesTaken_;
    engine::ScopedConnection startingBaseTaken_;
};

}  // namespace Pathrift
