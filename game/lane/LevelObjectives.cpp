/*
 * Collects a level's lanes and bases, wires the bases to the win and loss rules, and reports the
 * result to LevelManager. Refresh fills the lists that Start and StartLevel work on. The level is
 * won when enough enemy bases have been taken and lost when the starting base is.
 */
#include "game/lane/LevelObjectives.h"

#include "engine/core/SceneObject.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelManager.h"
#include "game/lane/MilitaryBase.h"

namespace Pathrift {

void LevelObjectives::Refresh() {
    levelSplines.clear();
    for (Lane* lane : sceneObject().GetComponentsInChildren<Lane>(true)) levelSplines.emplace_back(lane);
    levelBases.clear();
    for (MilitaryBase* base : sceneObject().GetComponentsInChildren<MilitaryBase>(true))
        levelBases.emplace_back(base);
    enemyBases.clear();
    if (levelBases.empty()) return;
    // The first base found counts as the player's, whatever its owner field says.
    startingBase = levelBases.front();
    for (const auto& base : levelBases)
        if (base && base->owner == UnitOwner::Enemy) enemyBases.push_back(base);
}

void LevelObjectives::Start() {
    auto* levels = LevelManager::Instance();
    // Must come first, as NotifyLevelRegistered ignores a level that is not the current one.
    if (levels) levels->NotifyNewLevelLoaded(this);
    for (const auto& base : enemyBases)
        if (auto* b = base.Get())
            enemyBasesTaken_.push_back(b->OnTaken.Add(this, &LevelObjectives::EnemyBase_OnTaken));
    if (customLevelMoveSpeed && levels) levels->SetMoveSpeed(moveSpeed);
    if (auto* b = startingBase.Get()) startingBaseTaken_ = b->OnTaken.Add(this, &LevelObjectives::FailLevel);
    // Must come last: it can start the battle at once, and the handlers and move speed have to be
    // in place by then.
    if (levels) levels->NotifyLevelRegistered(*this);
}

void LevelObjectives::OnDestroy() {
    // The bases go with the level, but a base kept alive elsewhere must not call a dead level.
    enemyBasesTaken_.clear();
    startingBaseTaken_.Disconnect();
}

void LevelObjectives::StartLevel() {
    for (const auto& base : levelBases)
        if (auto* b = base.Get()) b->StartSpawning();
}

void LevelObjectives::EnemyBase_OnTaken() {
    ++_takenBasesCount;
    // With two enemy bases the first capture gives 1 and play goes on; the second gives 2 and
    // completes the level.
    if (_takenBasesCount >= static_cast<int>(enemyBases.size())) CompleteLevel();
}

void LevelObjectives::CompleteLevel() {
    // Dropped before reporting, so a further capture cannot complete the level again.
    enemyBasesTaken_.clear();
    if (auto* levels = LevelManager::Instance()) levels->NotifyLevelCompleted();
}

void LevelObjectives::FailLevel() {
    startingBaseTaken_.Disconnect();
    if (auto* levels = LevelManager::Instance()) levels->NotifyLevelFailed();
}

}  // namespace Pathrift
