#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

class InputLog;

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
    // "lane" (the lane battle) or "field" (the free-field battle).
    std::string mode = "lane";
    // The display the game is played on, in pixels; 0 keeps the engine's default (1080 × 1920).
    // A front end that draws the run sets the size it draws at.
    int displayWidth = 0;
    int displayHeight = 0;
    // A device profile by name (its display wins over the size above); empty: none.
    std::string device;
    // Pixels of the default banner advertisement, which loads after the first frame; 0: none.
    int banner = 0;
    // The speed the player sets with the battle HUD's speed switch (1, 2 or 4); 0 leaves it as
    // the save has it.
    int speed = 0;
    // Where to write the recording of the run (empty: none).
    std::filesystem::path recordFile;
    // A recording to play back in place of the player (the bot is not used then).
    const InputLog* replay = nullptr;
    // Lane: above 1, the greedy player first plays the campaign until the record reaches this
    // level (retrying what it loses), and only the levels from there on are the bot's and are
    // reported; the game then holds what a player who got there in one sitting has. 0: off.
    int fromLevel = 0;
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
    bool field = false;   // a field battle: bases taken are reported instead of the base's health
    int basesTaken = 0;   // field: owner changes to the player
    int energySpent = 0;  // lane: paid for units during the battle
    int energyLeft = 0;   // lane: held when it ended
};

// The whole run.
struct PlaySummary {
    std::vector<LevelResult> levels;
    int victories = 0;
    int defeats = 0;
    int timeouts = 0;
    int savedLevel = 0;       // the level the save file holds after quitting (0: none)
    std::string saveFailure;  // why the progress was not saved, empty when it was
    double gameSeconds = 0;   // scaled game time of the whole run
    double realSeconds = 0;   // wall-clock time of the whole run
    long frames = 0;
    int taps = 0;         // taps the player fed to the input
    int errors = 0;       // error log entries
    std::string failure;  // why the run ended early, empty when it did not
    // Game entry points used where the scene had nothing to tap ("start", "deploy", "continue").
    std::map<std::string, int> fallbacks;
};

}  // namespace app
