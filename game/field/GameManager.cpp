#include "game/field/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/field/GameHelper.h"
#include "game/field/SaveManager.h"
#include "game/kit/HapticManager.h"
#include "game/kit/Rounding.h"
#include "game/ui/UIManager.h"

template class TARVENGameKit::BasicGameManager<Skirmora::GameManager, Skirmora::GameStatePolicy>;

namespace Skirmora {

void GameManager::Awake() {
    Singleton::Awake();
    // A duplicate must not reload the record over the live game's progress.
    if (!IsRegisteredInstance()) return;
    LoadGame();
    SetCurrentArena();
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
}

void GameManager::SetCurrentArena() {
    const int level = SaveManager::currentSave.currentLevel;
    const float n = std::floor(static_cast<float>(level) / static_cast<float>(LEVEL_PER_ARENA) + 1.f);
    // A negative level (a damaged record) gives the tutorial arena rather than no arena.
    const float clamped = std::clamp(n, static_cast<float>(Arena::Tuto), static_cast<float>(Arena::Arena5));
    currentArena_ = static_cast<Arena>(static_cast<int>(clamped));
}

void GameManager::StartGame() {
    OnGameStart.Raise();
}

int GameManager::RewardAtSavedLevel() const {
    if (!economySO) {
        engine::Log::Error("Skirmora::GameManager has no economy asset: no gold reward is paid");
        return 0;
    }
    return economySO->GetGoldRewardAtLevel(SaveManager::currentSave.currentLevel - 1);
}

void GameManager::LevelManager_OnLevelComplete() {
    engine::Log::Info("level compeleted !");
    CurrentEnergy = MaxEnergy;
    if (auto* haptics = HapticManager::Instance()) haptics->PlaySuccessHaptic();
    const int amount = RewardAtSavedLevel();
    GameHelper::AddGolds(amount);
    // The screen shows the level's gem as won and its wheel pays only the extra over it, so the
    // gem is paid here with the gold.
    GameHelper::AddGems(kLevelGemReward);
    if (auto* ui = UIManager::Instance()) ui->DisplayLevelCompleteScreen(amount, kLevelGemReward);
    SetCurrentArena();
}

void GameManager::LevelManager_OnLevelFailed() {
    CurrentEnergy = MaxEnergy;
    if (auto* haptics = HapticManager::Instance()) haptics->PlayFailHaptic();
    int amount = 0;
    if (const int reward = RewardAtSavedLevel(); reward != 0) {
        if (economySO->goldRewardFailDivider > 0.f)
            amount = TARVENGameKit::RoundToInt(static_cast<float>(reward) / economySO->goldRewardFailDivider);
        else
            engine::Log::Error(
                "Skirmora::GameManager: goldRewardFailDivider must be positive; no gold is paid");
    }
    GameHelper::AddGolds(amount);
    if (auto* ui = UIManager::Instance()) ui->DisplayLevelFailedScreen(amount);
}

void GameManager::ResetStatics() {
    BasicGameManager::ResetStatics();
    currentArena_ = Arena::Tuto;
}

}  // namespace Skirmora
