/*
 * Follows lane battles from the game's start, complete and failed events and stores a LevelResult
 * for each. The unit and energy figures come from the BattleObserver, which is started and stopped
 * together with the battle. Finish is the single way out, for events and callers alike, and keeps
 * the end time and the list of results that later decisions are based on.
 */
#include "app/play/LevelTracker.h"

#include <algorithm>

#include "app/play/BattleObserver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SaveManager.h"

namespace app {

namespace {

engine::DelegateKey Key(const LevelTracker* tracker) {
    return engine::DelegateKey::Explicit(tracker, 0x504c4159);
}

}  // namespace

LevelTracker::LevelTracker(BattleObserver& observer) : observer_(observer) {
    started_ = Pathrift::GameManager::OnGameStart.Add(Key(this), [this] { OnGameStart(); });
    completed_ = Pathrift::LevelManager::OnLevelComplete.Add(Key(this), [this] {
        if (inBattle_) Finish("victory");
    });
    failed_ = Pathrift::LevelManager::OnLevelFailed.Add(Key(this), [this] {
        if (inBattle_) Finish("defeat");
    });
}

bool LevelTracker::IsReady(const Pathrift::LevelObjectives* level) const {
    // A level already fought stays excluded by its id, even while it remains loaded after the
    // battle.
    return level && !inBattle_ && level->InstanceId() != playedLevel_;
}

double LevelTracker::BattleSeconds() const {
    return inBattle_ ? engine::Time::UnscaledNow() - startSimTime_ : 0.0;
}

void LevelTracker::OnGameStart() {
    auto* levels = Pathrift::LevelManager::Instance();
    auto* level = levels ? levels->CurrentLevel() : nullptr;
    // A start event without a loaded level, or during a battle, is ignored, so the running counts
    // are not reset.
    if (!level || inBattle_) return;
    inBattle_ = true;
    ended_ = false;
    level_ = level;
    playedLevel_ = level->InstanceId();
    current_ = {};
    current_.level = Pathrift::SaveManager::currentSave.currentLevel;
    const auto* scene = level->sceneObject().GetScene();
    current_.scene = scene ? scene->Name() : levels->currentLevel;
    startGameTime_ = engine::Time::Now();
    startSimTime_ = engine::Time::UnscaledNow();
    observer_.BeginLevel(*level);
}

void LevelTracker::Finish(const std::string& result) {
    if (!inBattle_) return;
    current_.result = result;
    current_.gameSeconds = engine::Time::Now() - startGameTime_;
    current_.unitsDeployed = observer_.UnitsDeployed();
    current_.enemiesKilled = observer_.EnemiesKilled();
    current_.energySpent = observer_.EnergySpent();
    current_.energyLeft = observer_.EnergyHeld();
    const auto* level = level_.Get();
    const auto* base = level ? level->StartingBase() : nullptr;
    // Health below zero is reported as 0, so -15 becomes 0, and so is a base or level that no
    // longer exists.
    current_.playerBaseHealth = base ? std::max(0, base->CurrentHealth()) : 0;
    observer_.EndLevel();
    inBattle_ = false;
    ended_ = true;
    endedAt_ = engine::Time::UnscaledNow();
    // The flags, end time and stored result are all in place before the event, so a handler that
    // queries the tracker finds this battle included.
    results_.push_back(current_);
    levelEnded.Raise(current_);
}

}  // namespace app
