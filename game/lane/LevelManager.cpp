/*
 * Chooses which level scene to play, has it loaded and unloaded, and passes the start and end of a
 * level on as events. Start loads the first scene, whose LevelObjectives then announces itself in
 * two steps: NotifyNewLevelLoaded makes it current, NotifyLevelRegistered says it is ready.
 * GameManager's OnGameStart leads to StartLevel, which waits if no level is there yet. After a win
 * the saved number advances and the next scene is chosen, but it is loaded only on
 * NotifyLoadNextLevel.
 */
#include "game/lane/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/lane/GameManager.h"
#include "game/lane/LaneSeams.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SceneManager.h"

namespace Pathrift {

namespace {
void Nothing() {}
engine::Event<> WithNothing() {
    engine::Event<> ev;
    ev.Add(&Nothing);
    return ev;
}
// Lanes() returns a reference, so the empty case needs a list that outlives the call.
const std::vector<engine::Ref<Lane>> kNoLanes;
}  // namespace

engine::Event<> LevelManager::OnLevelStarted = WithNothing();
engine::Event<> LevelManager::OnLevelComplete = WithNothing();
engine::Event<> LevelManager::OnLevelFailed = WithNothing();

void LevelManager::ResetStatics() {
    for (auto* ev : {&OnLevelStarted, &OnLevelComplete, &OnLevelFailed}) {
        ev->Clear();
        ev->Add(&Nothing);
    }
    // Only cleared, as this event starts without the no-op handler.
    OnLevelRegistered.Clear();
}

MilitaryBase* LevelManager::PlayerBase() const {
    auto* level = CurrentLevel();
    return level ? level->StartingBase() : nullptr;
}

const std::vector<engine::Ref<Lane>>& LevelManager::Lanes() const {
    auto* level = CurrentLevel();
    return level ? level->LevelLanes() : kNoLanes;
}

// Connected only while enabled, so a disabled manager does not react to GameManager::StartGame.
void LevelManager::OnEnable() {
    gameStart_ = GameManager::OnGameStart.Add(this, &LevelManager::StartLevel);
}

void LevelManager::OnDisable() {
    gameStart_.Disconnect();
}

void LevelManager::Start() {
    currentLevel = FindNextLevel();
    // Seeded after the first choice, so the fixed seed governs only later draws.
    engine::Random::InitState(54);
    // A delay that is not above zero loads at once.
    LoadNextLevel(false, -1.f);
    lastLevel = currentLevel;
    CheckUnlocks();
}

// Returns the scene name but also updates currentLevelIndex, so a call is not a mere query. With a
// threshold of 2, saved level 2 gives "Level_2"; saved level 7 gives "Level_7" only if there are
// no looping levels, and otherwise one drawn from them.
std::string LevelManager::FindNextLevel() {
    // A copy, as an entry may be removed below while loopingLevels must stay whole.
    std::vector<int> levels = loopingLevels;
    const int n = SaveManager::currentSave.currentLevel;
    int chosen = n;
    if (n > loopLevelTreshold && !levels.empty()) {
        // A stored position outside the list (the level before the threshold was not a looping
        // one) removes nothing; neither does the removal that would leave nothing to draw.
        if (currentLevelIndex >= 0 && static_cast<std::size_t>(currentLevelIndex) < levels.size() &&
            levels.size() > 1)
            levels.erase(levels.begin() + currentLevelIndex);
        // r indexes the list directly, so this relies on Range leaving out its upper bound.
        const int r = engine::Random::Range(0, static_cast<int>(levels.size()));
        currentLevelIndex = r;
        chosen = levels[static_cast<std::size_t>(r)];
    } else if (n > loopLevelTreshold) {
        // No looping levels: the saved number's own scene.
        currentLevelIndex = -1;
    } else {
        auto it = std::find(levels.begin(), levels.end(), n);
        currentLevelIndex = it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
    }
    return LEVEL_SUFFIX + std::to_string(chosen);
}

// Both parameters are taken by value, so they live in the coroutine while it waits. Real seconds
// keep the delay independent of the game's time scale.
engine::Routine LevelManager::WaitForExecute(float delay, std::function<void()> action) {
    co_await engine::WaitRealSeconds{delay};
    action();
}

void LevelManager::LoadCurrentLevelNow(bool allowDuplicate) {
    if (auto* loader = SceneManager::Instance())
        loader->LoadSceneAdditive(currentLevel, {}, allowDuplicate);
    else
        engine::Log::Error("LevelManager: no Pathrift::SceneManager to load " + currentLevel);
}

void LevelManager::LoadNextLevel(bool allowDuplicate, float delay) {
    if (delay > 0.f)
        StartRoutine(WaitForExecute(delay, [this, allowDuplicate] { LoadCurrentLevelNow(allowDuplicate); }));
    else
        LoadCurrentLevelNow(allowDuplicate);
}

void LevelManager::UnloadLastLevel(float delay) {
    if (auto* loader = SceneManager::Instance()) loader->UnLoadSceneAdditive(lastLevel, delay);
    lastLevel = currentLevel;
}

void LevelManager::UnloadCurrentLevel(float delay) {
    if (auto* loader = SceneManager::Instance()) loader->UnLoadSceneAdditive(currentLevel, delay);
}

// Announces at most one unit, the first in deck order whose unlockLevel equals the saved level.
// Level 1 announces nothing.
void LevelManager::CheckUnlocks() {
    const int level = SaveManager::currentSave.currentLevel;
    if (level == 1) return;
    auto* game = GameManager::Instance();
    if (!game) return;
    for (const UnitData* unit : game->DeckUnits()) {
        if (unit && unit->unlockLevel == level) {
            LaneSeams::NotifyUnlockedUnit(*unit);
            return;
        }
    }
}

void LevelManager::StartLevel() {
    auto* level = CurrentLevel();
    if (!level) {
        startWhenRegistered_ = true;
        return;
    }
    startWhenRegistered_ = false;
    OnLevelStarted.Raise();
    if (level->isTutorialLevel) {
        engine::Log::Info("TUTORIAL LEVEL !!");
        LaneSeams::StartTutorial(*level);
    } else {
        level->StartLevel();
    }
}

// The order matters: handlers run while the old level number still stands, and lastLevel takes the
// finished scene before currentLevel is replaced. Winning level 1 with a threshold of 2 leaves
// "Level_1" to unload and "Level_2" to load.
void LevelManager::NotifyLevelCompleted() {
    OnLevelComplete.Raise();
    lastLevel = currentLevel;
    // Saturates: a level number at its limit stays playable instead of wrapping negative.
    if (SaveManager::currentSave.currentLevel < std::numeric_limits<int>::max())
        SaveManager::currentSave.currentLevel += 1;
    currentLevel = FindNextLevel();
    CheckUnlocks();
}

void LevelManager::NotifyLevelFailed() {
    OnLevelFailed.Raise();
}

void LevelManager::NotifyLoadNextLevel() {
    UnloadLastLevel(0.5f);
    LoadNextLevel(false, 1.5f);
}

void LevelManager::NotifyNewLevelLoaded(LevelObjectives* level) {
    currentLevel_ = level;
}

void LevelManager::NotifyLevelRegistered(LevelObjectives& level) {
    // A level that has since been replaced as the current one must not start a battle.
    if (CurrentLevel() != &level) return;
    OnLevelRegistered.Raise();
    // If a handler of the event above has already started the level, StartLevel has cleared the
    // flag and it does not start twice.
    if (startWhenRegistered_) StartLevel();
}

}  // namespace Pathrift
