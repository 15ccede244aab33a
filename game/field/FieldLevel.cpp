/*
 * Plays a level's missions as a chain driven by their own events. Start prepares the first mission
 * and waits for the game start, StartLevel makes the pools, and Play hooks up and starts one
 * mission. Its victory leads to Play for the next mission or to End, and its loss leads straight
 * to End. current_ is -1 until the level starts and over_ marks its end, and the event handlers
 * use both to ignore late or foreign results.
 */
#include "game/field/FieldLevel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/lane/CameraBlendManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora::Leveldesign {

void FieldLevel::Describe(engine::Fields<FieldLevel>& f) {
    f.Add("missions", &FieldLevel::missions)
        .Add("playerUnits", &FieldLevel::playerUnits)
        .Add("rewardCard", &FieldLevel::rewardCard)
        .Add("hint", &FieldLevel::hint);
}

void FieldLevel::ResetStatics() {
    OnLevelWon.Clear();
    OnLevelLost.Clear();
}

void FieldLevel::Start() {
    if (missions.empty()) {
        engine::Log::Error("Field level '" + sceneObject().Name() + "' has no missions");
        return;
    }
    // The first mission is prepared ahead of the game start; later ones are initialized in Play,
    // with false, when their turn comes.
    missions.front().Initialize(true);
    GameManager::OnGameStart.Add(this, &FieldLevel::GameManager_OnGameStart);
    subscribed_ = true;
}

void FieldLevel::OnDestroy() {
    // subscribed_ is still false if Start never ran or found no missions.
    if (subscribed_) GameManager::OnGameStart.Remove(this, &FieldLevel::GameManager_OnGameStart);
    // The handlers point at this level, so none may stay on a mission once the level is destroyed.
    for (auto& m : missions) {
        m.onVictory.Remove(this, &FieldLevel::Mission_OnVictory);
        m.onLoose.Remove(this, &FieldLevel::Mission_OnLoose);
        m.Dispose();
    }
}

Mission* FieldLevel::CurrentMission() {
    if (over_ || current_ < 0 || current_ >= static_cast<int>(missions.size())) return nullptr;
    return &missions[static_cast<std::size_t>(current_)];
}

std::vector<const Units::UnitData*> FieldLevel::UnitKinds() const {
    std::vector<const Units::UnitData*> kinds;
    auto keep = [&kinds](const Units::UnitData* k) {
        // Drops null entries and repeats while keeping first-seen order: A, B, A, null, C becomes
        // A, B, C. StartLevel can therefore dereference each kind.
        if (k && std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    };
    for (const auto* k : playerUnits) keep(k);
    for (const auto& m : missions)
        for (const auto* k : m.GetSpawnerUnitData()) keep(k);
    return kinds;
}

void FieldLevel::GameManager_OnGameStart() {
    StartLevel();
}

void FieldLevel::StartLevel() {
    if (current_ >= 0 || missions.empty()) return;  // started once
    // A pool already made for a kind (an earlier level) is kept: recreating it would destroy
    // units still in play.
    for (const auto* kind : UnitKinds())
        if (!Units::UnitFactory::FindPool(kind->unitName)) Units::UnitFactory::AddPool(*kind);
    Play(0);
}

void FieldLevel::Play(int index) {
    current_ = index;
    Mission& m = missions[static_cast<std::size_t>(index)];
    if (index > 0) m.Initialize(false);
    Pathrift::CameraBlendManager::SetNextBlend(m.GetCamBlend());
    m.EnableCamera(true);
    // Hooked up before StartMission, so a result raised during the start itself still reaches this
    // level.
    m.onVictory.Add(this, &FieldLevel::Mission_OnVictory);
    m.onLoose.Add(this, &FieldLevel::Mission_OnLoose);
    m.StartMission(true);
}

void FieldLevel::Mission_OnVictory(Mission* mission) {
    // Ignores a result that comes after the end or from a mission that is no longer the current
    // one, which would otherwise advance the level twice.
    if (over_ || mission != CurrentMission()) return;
    mission->onVictory.Remove(this, &FieldLevel::Mission_OnVictory);
    mission->onLoose.Remove(this, &FieldLevel::Mission_OnLoose);
    mission->Dispose();
    // With three missions, a win at index 0 or 1 plays the next one, and a win at index 2 ends the
    // level.
    if (current_ + 1 < static_cast<int>(missions.size())) {
        mission->EnableCamera(false);
        Play(current_ + 1);
        return;
    }
    End(true);
}

void FieldLevel::Mission_OnLoose(Mission* mission) {
    if (over_ || mission != CurrentMission()) return;
    mission->onVictory.Remove(this, &FieldLevel::Mission_OnVictory);
    mission->onLoose.Remove(this, &FieldLevel::Mission_OnLoose);
    mission->Dispose();
    End(false);
}

void FieldLevel::End(bool won) {
    // Set before any event is raised, so listeners already see IsOver() as true and
    // CurrentMission() as null.
    over_ = true;
    auto* manager = GameManager::Instance();
    if (won) {
        Units::Unit::ON_WIN_GESTURE.Raise();
        // The next level is the saved one before the reward and arena are worked out.
        ++SaveManager::currentSave.currentLevel;
        if (manager) manager->LevelManager_OnLevelComplete();
        OnLevelWon.Raise(this);
    } else {
        Units::Unit::ON_FAIL_GESTURE.Raise();
        if (manager) manager->LevelManager_OnLevelFailed();
        OnLevelLost.Raise(this);
    }
}

}  // namespace Skirmora::Leveldesign
