#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/play/PlayTypes.h"

namespace app {

// What `pathrift balance` was asked to do.
struct BalanceOptions {
    std::filesystem::path contentRoot;
    std::filesystem::path executable;  // the pathrift command that plays each level
    std::filesystem::path out;
    std::string mode = "lane";
    int firstLevel = 1;
    int lastLevel = 0;  // 0: the last level the content has
    std::vector<std::string> bots{"greedy", "random", "idle"};
    int seeds = 5;
    int jobs = 1;
    double maxGameMinutes = 10.0;
    bool check = false;
    // Lane: "campaign" plays each level after the greedy player's campaign up to it, in the same
    // process (what a player who got there in one sitting has); "fresh" starts the process with a
    // record that begins at the level.
    std::string start = "campaign";
};

// One level played once by one bot.
struct BalanceJob {
    int level = 0;
    std::string bot;
    unsigned seed = 1;
};

// What came of a job: the level's result, or why there is none.
struct BalanceRun {
    BalanceJob job;
    bool played = false;
    LevelResult result;
    std::string failure;  // why the run stopped early or gave no result; empty when fine
};

// The figures of one bot on one level over its seeds. Medians and the 90th percentile
// (nearest rank) are taken over the played runs.
struct BotLevelStats {
    int runs = 0;    // played runs
    int failed = 0;  // runs that gave no result
    int wins = 0;
    int defeats = 0;
    int timeouts = 0;
    double winRate = 0;
    double medianSeconds = 0;
    double p90Seconds = 0;
    double medianBaseHealth = 0;
    double medianDeployed = 0;
    double medianEnergySpent = 0;
    double medianEnergyLeft = 0;
    double medianKilled = 0;
    double medianBasesTaken = 0;        // field: the field has no player base, it takes bases instead
    std::vector<std::string> failures;  // distinct failure texts
};

}  // namespace app
