#pragma once
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/field/EconomySO.h"
#include "game/kit/Singleton.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {

// The field module's game state: loads the field record when created (and starts the running
// currency totals from it), derives the arena from the saved level, pays the level rewards and
// saves when the application pauses, resumes or quits.
class GameManager : public TARVENGameKit::Singleton<GameManager> {
public:
    static constexpr float ENERGY_PER_SECOND_PLAYER = 7.5f;
    static constexpr float ENERGY_PER_SECOND_ENEMY = 7.5f;
    static constexpr int LEVEL_PER_ARENA = 10;

    const EconomySO* economySO = nullptr;

    // Program-wide; not reset when a manager is created or destroyed (see ResetStatics).
    static inline int CurrentEnergy = 100;
    static inline int MaxEnergy = 100;
    static inline int CurrentGolds = 0;
    static inline int CurrentGems = 0;
    static inline int CurrentTickets = 0;
    static inline engine::Event<> OnGameStart;

    static Arena CurrentArena() { return currentArena_; }
    // CurrentEnergy / MaxEnergy within 0..1 (0 when MaxEnergy is not positive).
    static float RelativeEnergy();

    // Arena from the saved level: ten levels per arena, capped at the last arena.
    static void SetCurrentArena();
    void StartGame();
    // Debug grant: 1000 gold and 10 gems, then a save.
    void AddMoney();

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
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int RewardAtSavedLevel() const;

    static inline Arena currentArena_ = Arena::Tuto;
};

}  // namespace Skirmora
