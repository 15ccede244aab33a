#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/kit/Singleton.h"
#include "game/lane/LevelObjectives.h"

namespace Pathrift {

// Picks the level scene from the saved level number (in order up to loopLevelTreshold, then
// drawn from loopingLevels), loads and unloads level scenes through the lane scene loader,
// starts the registered level when a battle starts, and turns its end into the static events.
class LevelManager : public TARVENGameKit::Singleton<LevelManager> {
public:
    static inline const std::string LEVEL_SUFFIX = "Level_";

    int loopLevelTreshold = 2;
    std::vector<int> loopingLevels;
    std::string currentLevel;  // scene to play
    std::string lastLevel;     // scene to unload next
    int currentLevelIndex = 0;
    float levelMoveSpeed = 0.f;  // above 0: the move speed of every unit deployed afterwards

    // Each starts with a handler that does nothing.
    static engine::Event<> OnLevelStarted;
    static engine::Event<> OnLevelComplete;
    static engine::Event<> OnLevelFailed;
    // Raised once a level's objectives have registered and wired themselves.
    static inline engine::Event<> OnLevelRegistered;

    LevelObjectives* CurrentLevel() const { return currentLevel_.Get(); }
    MilitaryBase* PlayerBase() const;
    // The current level's lanes; empty when no level is registered.
    const std::vector<engine::Ref<Lane>>& Lanes() const;
    float LevelMoveSpeed() const { return levelMoveSpeed; }
    void SetMoveSpeed(float speed) { levelMoveSpeed = speed; }

    std::string FindNextLevel();
    // Loads the scene named currentLevel (read when the load starts), after delay real seconds
    // when delay > 0.
    void LoadNextLevel(bool allowDuplicate, float delay);
    // Unloads the scene named lastLevel after delay scaled seconds; lastLevel becomes currentLevel.
    void UnloadLastLevel(float delay);
    void UnloadCurrentLevel(float delay);
    void CheckUnlocks();

    // Starts the registered level (or its tutorial). Without a registered level it starts as
    // soon as one registers.
    void StartLevel();
    virtual void NotifyLevelCompleted();
    virtual void NotifyLoadNextLevel();
    virtual void NotifyLevelFailed();
    void NotifyNewLevelLoaded(LevelObjectives* level);
    // Called by the objectives once they have wired themselves up.
    void NotifyLevelRegistered(LevelObjectives& level);

    // Program-start state: the three events with their no-op handler only.
    static void ResetStatics();

    static void Describe(engine::Fields<LevelManager>& f) {
        f.Add("loopLevelTreshold", &LevelManager::loopLevelTreshold)
            .Add("loopingLevels", &LevelManager::loopingLevels);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine WaitForExecute(float delay, std::function<void()> action);
    void LoadCurrentLevelNow(bool allowDuplicate);

    engine::Ref<LevelObjectives> currentLevel_;
    bool startWhenRegistered_ = false;
    engine::ScopedConnection gameStart_;  // while enabled
};

}  // namespace Pathrift
