#pragma once
#include <cstdio>
#include <string>

#include "app/play/PlayTypes.h"

namespace app {

// What both battle runners share: their pace, and how a run's lines, log and results are kept.
class RunOutput {
public:
    // The player looks and acts every tenth of a second, as a quick person would.
    static constexpr int kFramesPerDecision = 6;
    // Without a battle for this long (simulated seconds) the run is stuck.
    static constexpr double kStuckSeconds = 120.0;

    // One line to `out` (none when it is null), flushed so a watcher sees it at once.
    static void Print(std::FILE* out, const std::string& line);
    // Counts the log's errors and passes its warnings and errors on to `log`.
    static void DrainLog(PlaySummary& summary, std::FILE* log);
    // Adds a finished level to the summary and its tally.
    static void Count(PlaySummary& summary, const LevelResult& level);
};

}  // namespace app
