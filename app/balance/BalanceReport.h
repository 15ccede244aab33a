#pragma once
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/balance/BalanceTargets.h"
#include "app/balance/BalanceTypes.h"

namespace app {

// One level's figures: per bot, its stats, its targets and the targets missed.
struct LevelFigures {
    int level = 0;
    std::string scene;
    struct Bot {
        BotLevelStats stats;
        BotTargets targets;  // all unset when the content states none
        std::vector<std::string> misses;
    };
    std::map<std::string, Bot> bots;
};

// Turns the runs into per-level figures and writes them as balance.json and index.html.
class BalanceReport {
public:
    BalanceReport(BalanceOptions options, const std::vector<BalanceRun>& runs, const BalanceTargets* targets);

    const std::vector<LevelFigures>& Levels() const { return levels_; }
    // Targets missed over all levels and bots.
    int Misses() const;
    // Runs that gave no result.
    int FailedRuns() const;

    std::string Json() const;
    std::string Html() const;
    // Writes DIR/balance.json and DIR/index.html; the problem as one line, or empty.
    std::string Write() const;

private:
    bool Field() const { return options_.mode == "field"; }
    // A lane figure in the table; a dash in the field, which does not report it.
    std::string NotInField(double v) const { return Field() ? "–" : fmt::format("{:g}", v); }
    BalanceOptions options_;
    std::vector<LevelFigures> levels_;
};

}  // namespace app
