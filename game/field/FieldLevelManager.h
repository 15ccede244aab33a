#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/kit/Singleton.h"

namespace Skirmora::Leveldesign {

class FieldLevel;

// Runs the field mode beside the lane battle: picks the field level scene from the field record
// ("Field_" + n in order up to levelCount, then the looping levels in turn), loads it beside the
// main scene when the player enters the mode, swaps it for the next after a level end, and
// unloads it when the player goes back to the lanes. It also hands out the level's card reward.
class FieldLevelManager : public TARVENGameKit::Singleton<FieldLevelManager> {
public:
    static inline const std::string LEVEL_PREFIX = "Field_";

    int levelCount = 1;              // Field_1 .. Field_levelCount are played in order
    std::vector<int> loopingLevels;  // then these level scenes, in turn, as the level keeps counting

    // The scene for a saved field level; below 1 counts as 1.
    static std::string SceneForLevel(int level, int count, const std::vector<int>& looping);
    std::string SceneForLevel(int level) const { return SceneForLevel(level, levelCount, loopingLevels); }

    bool InFieldMode() const { return fieldMode_; }
    // The loaded level's driver, once its scene is in; nullptr otherwise.
    FieldLevel* CurrentLevel() const;
    // A battle is under way: a mission of the loaded level is being played.
    bool InBattle() const;
    const std::string& LoadedScene() const { return loadedScene_; }

    // Loads the level of the field record (unless it is loaded) and shows the field start screen.
    void EnterFieldMode();
    // Unloads the field level and shows the lane start screen again.
    void LeaveFieldMode();
    // The field start button: the HUD, then the game start.
    void StartBattle();
    // After a level end: the finished scene goes, the record's level comes, then the start screen.
    void NotifyLoadNextLevel();

    static void Describe(engine::Fields<FieldLevelManager>& f) {
        f.Add("levelCount", &FieldLevelManager::levelCount)
            .Add("loopingLevels", &FieldLevelManager::loopingLevels);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Load(const std::string& scene);
    void UnloadLoaded();
    void OnLoaded(const std::string& scene);
    void FieldLevel_OnLevelWon(FieldLevel* level);
    void ShowStartScreen();

    bool fieldMode_ = false;
    bool showStartWhenLoaded_ = false;
    std::string loadedScene_;  // open, or being opened
    engine::Ref<FieldLevel> level_;
    engine::ScopedConnection levelWon_;
};

}  // namespace Skirmora::Leveldesign
