#include "game/lane/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/lane/GameHelper.h"
#include "game/lane/Lane.h"
#include "game/lane/LaneSeams.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SaveManager.h"

namespace Pathrift {

float GameManager::RelativeEnergy() {
    if (MaxEnergy <= 0) return 0.f;
    return std::clamp(static_cast<float>(CurrentEnergy) / static_cast<float>(MaxEnergy), 0.f, 1.f);
}

void GameManager::Awake() {
    Singleton::Awake();
    // A duplicate must not reload the record over the live game's progress.
    if (!IsRegisteredInstance()) return;
    DisableController();
    SaveManager::LoadGame();
    CurrentGolds = SaveManager::currentSave.currentGolds;
    CurrentGems = SaveManager::currentSave.currentGems;
    CurrentTickets = SaveManager::currentSave.currentTickets;
    // For the life of the process, as the manager lives as long as the main scene.
    LevelManager::OnLevelComplete.Add(this, &GameManager::LevelManager_OnLevelComplete);
    LevelManager::OnLevelFailed.Add(this, &GameManager::LevelManager_OnLevelFailed);
    LevelManager::OnLevelRegistered.Add(this, &GameManager::LevelManager_OnLevelRegistered);
}

void GameManager::OnDestroy() {
    // The handlers point at this object: a destroyed manager must not be called.
    if (IsRegisteredInstance()) {
        LevelManager::OnLevelComplete.Remove(this, &GameManager::LevelManager_OnLevelComplete);
        LevelManager::OnLevelFailed.Remove(this, &GameManager::LevelManager_OnLevelFailed);
        LevelManager::OnLevelRegistered.Remove(this, &GameManager::LevelManager_OnLevelRegistered);
        for (const auto& lane : _activeLanes)
            if (auto* l = lane.Get()) l->OnClick.Remove(this, &GameManager::SelectLane);
        if (auto* selected = _selectedLane.Get())
            selected->OnDisabled.Remove(this, &GameManager::Lane_OnDisabled);
    }
    Singleton::OnDestroy();
}

void GameManager::OnApplicationPause(bool) {
    SaveGame();
}

void GameManager::OnApplicationQuit() {
    SaveGame();
}

void GameManager::SaveGame() {
    SaveManager::currentSave.currentGolds = CurrentGolds;
    SaveManager::currentSave.currentGems = CurrentGems;
    SaveManager::currentSave.currentTickets = CurrentTickets;
    SaveManager::SaveGame();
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
    _activeLanes = lanes;
    for (const auto& lane : lanes)
        if (auto* l = lane.Get()) l->OnClick.Add(this, &GameManager::SelectLane);
    if (!_activeLanes.empty()) SelectLane(_activeLanes.front().Get());
}

void GameManager::LevelManager_OnLevelRegistered() {
    if (startWhenRegistered_) StartGame();
}

void GameManager::SelectLane(Lane* lane) {
    if (auto* previous = _selectedLane.Get()) {
        previous->Unselect();
        previous->OnDisabled.Remove(this, &GameManager::Lane_OnDisabled);
    }
    _selectedLane = lane;
    if (!lane) return;
    lane->OnDisabled.Add(this, &GameManager::Lane_OnDisabled);
    lane->Select();
}

void GameManager::Lane_OnDisabled(Lane* lane) {
    std::erase_if(_activeLanes, [lane](const engine::Ref<Lane>& l) { return l.RefersTo(lane); });
    if (!_activeLanes.empty()) SelectLane(_activeLanes.front().Get());
}

void GameManager::AddMoney() {
    GameHelper::AddGolds(1000);
    GameHelper::AddGems(10);
    SaveGame();
}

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

void GameManager::ResetStatics() {
    CurrentEnergy = 10;
    MaxEnergy = 10;
    CurrentGolds = 0;
    CurrentGems = 0;
    CurrentTickets = 0;
    OnGameStart.Clear();
}

}  // namespace Pathrift
