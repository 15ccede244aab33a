#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

// What `pathrift play` was asked to do.
struct PlayOptions {
    std::filesystem::path contentRoot;
    std::filesystem::path saveDirectory;  // empty: the engine's default
    int levels = 1;
    std::string bot = "greedy";
    unsigned seed = 1;
    double maxGameMinutes = 10.0;  // a level running longer ends the run as a timeout
    bool json = false;
    // Use the game's own entry points where the main scene lacks a screen or control to tap.
    bool allowFallback = true;
    // The display the game is played on, in pixels; 0 keeps the engine's default (1080 × 1920).
    // A front end that draws the run sets the size it draws at.
    int displayWidth = 0;
    int displayHeight = 0;
};

// One finished level.
struct LevelResult {
    int level = 0;           // the saved level number the battle was played at
    std::string scene;       // the level scene
    std::string result;      // "victory", "defeat" or "timeout"
    double gameSeconds = 0;  // scaled game time from the start button to the end
    int unitsDeployed = 0;
    int enemiesKilled = 0;
    int playerBaseHealth = 0;
    int energySpent = 0;  // paid for units during the battle
    int energyLeft = 0;   // held when it ended
};

// The whole run.
struct PlaySummary {
    std::vector<LevelResult> levels;
    int victories = 0;
    int defeats = 0;
    int timeouts = 0;
    int savedLevel = 0;      // the level the save holds after quitting
    double gameSeconds = 0;  // scaled game time of the whole run
    double realSeconds = 0;  // wall-clock time of the whole run
    long frames = 0;
    int taps = 0;         // taps the player fed to the input
    int errors = 0;       // error log entries
    std::string failure;  // why the run ended early, empty when it did not
    // Game entry points used where the scene had nothing to tap ("start", "deploy", "continue").
    std::map<std::string, int> fallbacks;
};

}  // namespace app
