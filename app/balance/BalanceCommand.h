#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "app/balance/BalanceTypes.h"

namespace app {

// `pathrift balance`: plays the levels of a range with each bot over N seeds, each run in a
// player process of its own (at most `jobs` at once), and writes the report into the out folder.
class BalanceCommand {
public:
    explicit BalanceCommand(BalanceOptions options) : options_(std::move(options)) {}

    // "A-B" or "A" into first and last level; the problem as one line.
    static std::optional<std::string> ParseLevels(const std::string& text, int& first, int& last);
    // "greedy,random" into the bot list; the problem as one line.
    static std::optional<std::string> ParseBots(const std::string& text, std::vector<std::string>& bots);
    // The number of levels the content has for the mode (scenes Level_1, Level_2 … or Field_1 …).
    static int LevelCount(const std::filesystem::path& contentRoot, const std::string& mode);
    // The content file holding the mode's targets, relative to the content root.
    static std::string TargetsFile(const std::string& mode);

    // 0 when every run gave a result (and, with check, every target is met); 1 otherwise; 2 for
    // options that cannot work. Progress goes to `progress`, the summary to `out`.
    int Run(std::FILE* out, std::FILE* progress);

private:
    BalanceOptions options_;
};

}  // namespace app
