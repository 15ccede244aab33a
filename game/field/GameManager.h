#pragma once
#include "engine/core/Fields.h"
#include "game/field/EconomySO.h"
#include "game/field/GameHelper.h"
#include "game/field/GameStatePolicy.h"
#include "game/kit/BasicGameManager.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {

// The field module's game state: loads the field record when created (and starts the running
// currency totals from it), derives the arena from the saved level, pays the level rewards and
// saves when the application pauses, resumes or quits. Energy and currencies are the kit's.
class GameManager : public TARVENGameKit::BasicGameManager<GameManager, GameStatePolicy> {
public:
    static constexpr float ENERGY_PER_SECOND_PLAYER = 7.5f;
    static constexpr float ENERGY_PER_SECOND_ENEMY = 7.5f;
    static constexpr int LEVEL_PER_ARENA = 10;
    // The gem a won level pays beside its gold.
    static constexpr int kLevelGemReward = 1;

    const EconomySO* economySO = nullptr;

    static Arena CurrentArena() { return currentArena_; }

    // Arena from the saved level: ten levels per arena, capped at the last arena.
    static void SetCurrentArena();
    void StartGame();

    // Level-end handlers, called by the field level driver. The reward uses the saved level at
    // the moment the handler runs; neither handler saves.
    void LevelManager_OnLevelComplete();
    void LevelManager_OnLevelFailed();

    // Program-start state: energy 100 of 100, currencies 0, arena Tuto, no OnGameStart handlers.
    static void ResetStatics();

    static void Describe(engine::Fields<GameManager>& f) { f.Add("economySO", &GameManager::economySO); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int RewardAtSavedLevel() const;

    static inline Arena currentArena_ = Arena::Tuto;
};

}  // namespace Skirmora

// Instantiated once, in game/field/GameManager.cpp.
extern template class TARVENGameKit::BasicGameManager<Skirmora::GameManager, Skirmora::GameStatePolicy>;
