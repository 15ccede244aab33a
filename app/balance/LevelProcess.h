#pragma once
#include <filesystem>
#include <string>

#include "app/balance/BalanceTypes.h"

namespace app {

// Plays one balance job in a process of its own: `pathrift play --levels 1 --json` on a fresh
// save folder, so none shares the game's process-wide state with another. A lane level is
// played after the greedy player's campaign up to it (`--from-level`): what the game holds
// between levels of one sitting (its random stream, its clocks) changes how a level goes, and
// a record that merely starts at the level has none of it. Otherwise the record starts there.
class LevelProcess {
public:
    // Runs the job with `workDir` as its save folder (made here, removed afterwards).
    static BalanceRun Play(const BalanceOptions& options, const BalanceJob& job,
                           const std::filesystem::path& workDir);
    // Whether the lane campaign before the level is played (see above).
    static bool Campaign(const BalanceOptions& options);
    // Whether the player command takes `play --mode`; `scratch` is a folder for its help text.
    static bool PlayTakesMode(const std::filesystem::path& executable, const std::filesystem::path& scratch);
    // The save file's text whose record of `mode` starts at `level`.
    static std::string SaveText(const std::string& mode, int level);
    // Reads the JSON lines `play --json` wrote into the run; false when no level result is there.
    static bool ReadOutput(const std::string& output, BalanceRun& run);
};

}  // namespace app
