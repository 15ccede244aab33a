/*
 * Starts a battle on the registered level, keeps one lane selected while it runs and shuts
 * deployment off when the level ends. StartGame raises OnGameStart, which makes LevelManager start
 * the level, and only then enables the controller and selects the first lane. Taps on a lane and
 * the loss of the selected lane both end in SelectLane, so the outline and the disable callback
 * move together. When LevelManager reports the end, energy is refilled and a result screen is
 * requested.
 */
#include "game/lane/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/lane/GameHelper.h"
#include "game/lane/Lane.h"
#include "game/lane/LaneSeams.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SaveManager.h"

// The header declares this instantiation extern, so files that include it rely on the one made
// here to link.
template class TARVENGameKit::BasicGameManager<Pathrift::GameManager, Pathrift::GameStatePolicy>;

namespace Pathrift {

void GameManager::Awake() {
    Singleton::Awake();
    // A duplicate must not reload the record over the live game's progress.
    if (!IsRegisteredInstance()) return;
    // Deployment stays off between loading and StartGame, which enables the controller again.
    DisableController();
    LoadGame();
    // For the life of the process, as the manager lives as long as the main scene.
    subscriptions_.push_back(
        LevelManager::OnLevelComplete.Add(this, &GameManager::LevelManager_OnLevelComplete));
    subscriptions_.push_back(LevelManager::OnLevelFailed.Add(this, &GameManager::LevelManager_OnLevelFailed));
    subscriptions_.push_back(
        LevelManager::OnLevelRegistered.Add(this, &GameManager::LevelManager_OnLevelRegistered));
}

void GameManager::OnDestroy() {
    // The handlers point at this object: a destroyed manager must not be called, not even by
    // the destroy hooks that run before its memory goes.
    subscriptions_.clear();
    selectedLaneDisabled_.Disconnect();
    Singleton::OnDestroy();
}

void GameManager::DisableController() {
    if (auto* c = controller.Get()) c->SetEnabled(false);
}

Lane* GameManager::SelectedLane() const {
    if (auto* lane = _selectedLane.Get()) return lane;
    auto* levels = LevelManager::Instance();
    if (!levels) return nullptr;
    const auto& lanes = levels->Lanes();
    if (_selectedSplineIndex < 0 || static_cast<std::size_t>(_selectedSplineIndex) >= lanes.size())
        return nullptr;
    return lanes[static_cast<std::size_t>(_selectedSplineIndex)].Get();
}

void GameManager::StartGame() {
    auto* levels = LevelManager::Instance();
    if (!levels || !levels->CurrentLevel()) {
        if (!levels)
            engine::Log::Warning(
                "Pathrift::GameManager: no LevelManager; the battle starts when one registers a level");
        startWhenRegistered_ = true;
        return;
    }
    startWhenRegistered_ = false;
    LaneSeams::DisplayHealthBar(true);
    OnGameStart.Raise();
    if (auto* c = controller.Get()) c->SetEnabled(true);
    const auto& lanes = levels->Lanes();
    // A copy, so Lane_OnDisabled can drop lanes without changing the level's own list.
    _activeLanes = lanes;
    // The lanes of earlier levels are gone, and their clicks with them.
    std::erase_if(subscriptions_, [](const engine::ScopedConnection& c) { return !c.Connected(); });
    for (const auto& lane : lanes)
        if (auto* l = lane.Get()) subscriptions_.push_back(l->OnClick.Add(this, &GameManager::SelectLane));
    if (!_activeLanes.empty()) SelectLane(_activeLanes.front().Get());
}

void GameManager::LevelManager_OnLevelRegistered() {
    if (startWhenRegistered_) StartGame();
}

void GameManager::SelectLane(Lane* lane) {
    // The old lane's disable callback goes together with its outline, so only the selected lane
    // can trigger a reselection.
    if (auto* previous = _selectedLane.Get()) {
        previous->Unselect();
        selectedLaneDisabled_.Disconnect();
    }
    _selectedLane = lane;
    if (!lane) return;
    selectedLaneDisabled_ = lane->OnDisabled.Add(this, &GameManager::Lane_OnDisabled);
    lane->Select();
}

// Reached only from the selected lane. The lane must leave the list before front() is read, or it
// could be selected again. If the list is then empty, the selection stays as it was.
void GameManager::Lane_OnDisabled(Lane* lane) {
    std::erase_if(_activeLanes, [lane](const engine::Ref<Lane>& l) { return l.RefersTo(lane); });
    if (!_activeLanes.empty()) SelectLane(_activeLanes.front().Get());
}

// LevelManager raises this before it advances the saved level number, so that number still belongs
// to the level just won.
void GameManager::LevelManager_OnLevelComplete() {
    engine::Log::Info("Level completed !");
    CurrentEnergy = MaxEnergy;
    DisableController();
    LaneSeams::ShowLevelComplete(0, 1);
}

void GameManager::LevelManager_OnLevelFailed() {
    CurrentEnergy = MaxEnergy;
    DisableController();
    LaneSeams::PlayFailHaptic();
    LaneSeams::ShowLevelFailed(0);
}

}  // namespace Pathrift
