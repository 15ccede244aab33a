/*
 * Turns the field game's events into one LevelResult per battle. The game-start event opens a
 * battle, deployment and conquest events add to it while it runs, and Observe derives kills by
 * comparing the opponent's units between frames. Finish closes it from a win, a loss or the
 * caller, and raises levelEnded with the result. The inBattle_ flag guards every step, so events
 * outside a battle change nothing.
 */
#include "app/play/FieldLevelTracker.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/field/FieldDeployController.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/field/SaveManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"

namespace app {

namespace {

engine::DelegateKey Key(const FieldLevelTracker* tracker) {
    return engine::DelegateKey::Explicit(tracker, 0x4649454c);
}

}  // namespace

FieldLevelTracker::FieldLevelTracker() {
    using Skirmora::Leveldesign::FieldLevel;
    started_ = Skirmora::GameManager::OnGameStart.Add(Key(this), [this] { OnGameStart(); });
    // The pointer comparison ignores the outcome of a level other than the one being fought.
    won_ = FieldLevel::OnLevelWon.Add(Key(this), [this](FieldLevel* level) {
        if (inBattle_ && level == level_.Get()) Finish("victory");
    });
    lost_ = FieldLevel::OnLevelLost.Add(Key(this), [this](FieldLevel* level) {
        if (inBattle_ && level == level_.Get()) Finish("defeat");
    });
    deployed_ = Skirmora::Controller::FieldDeployController::OnDeployed.Add(Key(this), [this](auto*) {
        if (inBattle_) ++current_.unitsDeployed;
    });
}

bool FieldLevelTracker::IsReady(const Skirmora::Leveldesign::FieldLevel* level) const {
    // The id of the last level fought stays after the battle, so a finished level that is still
    // loaded is not offered again.
    return level && !inBattle_ && !level->IsOver() && level->InstanceId() != playedLevel_;
}

double FieldLevelTracker::BattleSeconds() const {
    return inBattle_ ? engine::Time::UnscaledNow() - startSimTime_ : 0.0;
}

void FieldLevelTracker::OnGameStart() {
    auto* manager = Skirmora::Leveldesign::FieldLevelManager::Instance();
    auto* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level || inBattle_) return;
    inBattle_ = true;
    level_ = level;
    playedLevel_ = level->InstanceId();
    current_ = {};
    current_.field = true;
    current_.basesTaken = 0;
    current_.level = Skirmora::SaveManager::currentSave.currentLevel;
    const auto* scene = level->sceneObject().GetScene();
    current_.scene = scene ? scene->Name() : manager->LoadedScene();
    startGameTime_ = engine::Time::Now();
    startSimTime_ = engine::Time::UnscaledNow();
    enemiesInPlay_.clear();
    conquered_.clear();
    // One connection per base of this level, held until Finish clears them.
    for (auto* base : level->sceneObject().GetComponentsInChildren<Skirmora::Leveldesign::MilitaryBase>(true))
        conquered_.push_back(base->onMilitaryBaseWasConquered.Add(Key(this), [this](auto* taken) {
            if (inBattle_ && taken && taken->owner == Skirmora::UnitOwner::Ally) ++current_.basesTaken;
        }));
}

void FieldLevelTracker::Observe() {
    if (!inBattle_) return;
    auto* manager = Skirmora::GameManager::Instance();
    if (!manager) return;
    std::unordered_map<std::uint64_t, std::uint32_t> now;
    for (auto* unit : manager->sceneObject().GetComponentsInChildren<Skirmora::Units::Unit>()) {
        const auto* data = unit->Data();
        // Base turrets are part of their base, not units of the opponent's army.
        if (!unit->IsSpawned() || !data || !data->isEquippable ||
            unit->GetOwner() != Skirmora::UnitOwner::Enemy)
            continue;
        now.emplace(unit->InstanceId(), unit->SpawnSerial());
    }
    // A unit counts as killed when its id is gone or its spawn serial has changed. If object 7
    // goes from serial 1 to serial 2, the first unit died and the object was used again, so one
    // kill is added and the new unit is followed from here.
    for (const auto& [id, serial] : enemiesInPlay_) {
        auto it = now.find(id);
        if (it == now.end() || it->second != serial) ++current_.enemiesKilled;
    }
    enemiesInPlay_ = std::move(now);
}

void FieldLevelTracker::Finish(const std::string& result) {
    if (!inBattle_) return;
    // A last look catches units that vanished since the previous frame. It has to come before
    // inBattle_ is cleared, because Observe does nothing outside a battle.
    Observe();
    current_.result = result;
    current_.gameSeconds = engine::Time::Now() - startGameTime_;
    // Cleared before the event is raised, so handlers see the battle as over and a second Finish
    // returns at once.
    inBattle_ = false;
    conquered_.clear();
    levelEnded.Raise(current_);
}

}  // namespace app
