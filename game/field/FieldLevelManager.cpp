/*
 * Keeps one field level scene open at a time and takes it from start screen through battle to the
 * next level. loadedScene_ names the scene wanted now, and level_ is filled in when that scene has
 * opened. Entering the mode or finishing a level unloads what is no longer wanted and starts a
 * load, whose callback compares names to recognise an abandoned one. showStartWhenLoaded_ carries
 * the request for the start screen across the wait. On a win, the level's reward card is added to
 * the collection and shown on the end screens.
 */
#include "game/field/FieldLevelManager.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/field/FieldLevel.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitCollection.h"
#include "game/field/UnitDataBase.h"
#include "game/ui/Screen_FieldLevelEnd.h"
#include "game/ui/UIManager.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora::Leveldesign {

// With count 3 and looping levels {2, 3}, level 3 gives Field_3, level 4 gives turn 0 and Field_2,
// level 5 gives Field_3, and level 6 starts over at Field_2. With no looping levels, level 6 gives
// Field_3; a count of 0 or less then leaves the level number uncapped.
std::string FieldLevelManager::SceneForLevel(int level, int count, const std::vector<int>& looping) {
    if (level < 1) level = 1;
    if (level <= count || looping.empty()) {
        // Without looping levels the last one is played again.
        const int n = count > 0 ? std::min(level, count) : level;
        return LEVEL_PREFIX + std::to_string(n);
    }
    const auto turn = static_cast<std::size_t>(level - count - 1) % looping.size();
    return LEVEL_PREFIX + std::to_string(looping[turn]);
}

void FieldLevelManager::Start() {
    levelWon_ = FieldLevel::OnLevelWon.Add(this, &FieldLevelManager::FieldLevel_OnLevelWon);
    // The record is loaded by the field game manager when it is created, before any first run.
    if (auto* catalogue = UnitDataBase::Instance()) {
        // The catalogue is set up first, because the starter units are taken from it.
        catalogue->InitUnitData();
        UnitCollection::GiveStarterUnits(*catalogue);
    }
}

void FieldLevelManager::OnDestroy() {
    Singleton::OnDestroy();
    levelWon_.Disconnect();
}

FieldLevel* FieldLevelManager::CurrentLevel() const {
    return level_.Get();
}

bool FieldLevelManager::InBattle() const {
    auto* level = level_.Get();
    // A loaded level whose index is still -1 is waiting on its start screen and does not count as
    // a battle.
    return level && !level->IsOver() && level->CurrentMissionIndex() >= 0;
}

void FieldLevelManager::EnterFieldMode() {
    fieldMode_ = true;
    const std::string wanted = SceneForLevel(SaveManager::currentSave.currentLevel);
    // Entering again for the same level keeps the open scene, or the load already running, instead
    // of starting another.
    if (wanted != loadedScene_) {
        UnloadLoaded();
        Load(wanted);
    }
    // level_ is empty while the scene is still loading, so the screen is then left to OnLoaded.
    if (level_.Get())
        ShowStartScreen();
    else
        showStartWhenLoaded_ = true;
}

void FieldLevelManager::LeaveFieldMode() {
    if (InBattle()) return;  // the HUD offers no way out of a battle
    fieldMode_ = false;
    showStartWhenLoaded_ = false;
    UnloadLoaded();
    auto* ui = UIManager::Instance();
    if (auto* start = ui ? ui->ScreensStage().startScreen.Get() : nullptr) ui->DisplayStageScreen(*start);
}

void FieldLevelManager::StartBattle() {
    auto* level = level_.Get();
    // Refuses a second press during a battle as well as a press on a finished or unloaded level.
    if (!fieldMode_ || !level || level->IsOver() || InBattle()) return;
    auto* ui = UIManager::Instance();
    // The HUD is displayed before StartGame, so it is already up when the first mission begins.
    if (auto* hud = ui ? ui->FieldScreensStage().hudScreen.Get() : nullptr) ui->DisplayStageScreen(*hud);
    if (auto* game = GameManager::Instance()) game->StartGame();
}

void FieldLevelManager::NotifyLoadNextLevel() {
    if (!fieldMode_) return;
    // The finished scene is reloaded too (a lost level is played again from its start).
    UnloadLoaded();
    Load(SceneForLevel(SaveManager::currentSave.currentLevel));
    showStartWhenLoaded_ = true;
}

void FieldLevelManager::Load(const std::string& scene) {
    // Stored before the load is requested, since the callback uses it to decide whether this scene
    // is still wanted.
    loadedScene_ = scene;
    auto op = engine::Host::Current().Scenes().LoadSceneAsync(scene, true);
    // The callback holds a Ref instead of a bare this and checks it, because the manager may be
    // gone when the load completes.
    engine::Ref<FieldLevelManager> self(this);
    op->completed.Add(engine::DelegateKey::Explicit(this), [self, scene](engine::SceneOperation& done) {
        auto* manager = self.Get();
        if (!manager) return;
        if (manager->loadedScene_ != scene) {
            // Given up while it was loading: it does not stay open.
            if (done.Result()) engine::Host::Current().Scenes().UnloadSceneAsync(scene);
            return;
        }
        if (!done.Result()) {
            engine::Log::Error("Field level scene '" + scene + "' could not be loaded");
            // Forgetting the name lets the next EnterFieldMode try the load again instead of
            // taking the scene as present.
            manager->loadedScene_.clear();
            return;
        }
        manager->OnLoaded(scene);
    });
}

void FieldLevelManager::OnLoaded(const std::string& scene) {
    auto* opened = engine::Host::Current().Scenes().GetSceneByName(scene);
    FieldLevel* found = nullptr;
    if (opened)
        for (auto* root : opened->Roots())
            if ((found = root->GetComponent<FieldLevel>())) break;
    if (!found) {
        engine::Log::Error("Field level scene '" + scene +
                           "' has no Skirmora.Leveldesign.FieldLevel at its root");
        return;
    }
    level_ = found;
    if (showStartWhenLoaded_ && fieldMode_) ShowStartScreen();
    // Cleared even when no screen was shown, so an old request cannot open the screen after a
    // later load.
    showStartWhenLoaded_ = false;
}

void FieldLevelManager::UnloadLoaded() {
    // Dropped first, so CurrentLevel() and InBattle() stop reporting a level that is about to go.
    level_.Reset();
    if (loadedScene_.empty()) return;
    // Units of the finished battle go back to their pools: they live beside the main scene.
    Units::UnitFactory::ResetPools();
    auto& scenes = engine::Host::Current().Scenes();
    // A scene still loading may not be found here; clearing the name below then makes the load
    // callback unload it on arrival.
    if (scenes.GetSceneByName(loadedScene_)) scenes.UnloadSceneAsync(loadedScene_);
    loadedScene_.clear();
}

void FieldLevelManager::ShowStartScreen() {
    auto* ui = UIManager::Instance();
    if (auto* start = ui ? ui->FieldScreensStage().startScreen.Get() : nullptr)
        ui->DisplayStageScreen(*start);
}

void FieldLevelManager::FieldLevel_OnLevelWon(FieldLevel* level) {
    // A level without a reward card adds nothing to the collection and leaves the end screens
    // untouched.
    if (!level || !level->rewardCard) return;
    const auto reward = UnitCollection::AddCard(*level->rewardCard);
    auto* ui = UIManager::Instance();
    if (auto* end = ui ? ui->FieldScreensStage().levelEnd.Get() : nullptr) end->ShowCard(reward);
    if (auto* completed = ui ? ui->fieldLevelCompleted.Get() : nullptr) completed->ShowCard(reward);
}

}  // namespace Skirmora::Leveldesign
