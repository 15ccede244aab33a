/*
 * Checks the options, plays each level, bot and seed in player processes and turns the results
 * into a report. Everything that can be refused is refused before the first game, with status 2.
 * The level range has to be settled before the jobs are made, and the targets are read through a
 * host that stays alive until the end of Run. BalanceRunner spreads the jobs over workers,
 * LevelProcess plays each one, and BalanceReport judges and writes what comes back.
 */
#include "app/balance/BalanceCommand.h"

#include <unistd.h>

#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRunner.h"
#include "app/balance/BalanceTargets.h"
#include "app/balance/LevelProcess.h"
#include "app/balance/ProgressBar.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/GameRegistration.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The whole text has to be a number: "3x", an empty text and a value too large for int all give
// nothing.
std::optional<int> Number(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

// "3-7" gives 3 and 7. "4" has no dash, so the first substr takes the whole text and both ends
// become 4. "-2" fails on its empty first part and "1-2-3" on its second, "2-3". On a problem,
// first and last keep their values.
std::optional<std::string> BalanceCommand::ParseLevels(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    auto a = Number(std::string_view(text).substr(0, dash));
    auto b = dash == std::string::npos ? a : Number(std::string_view(text).substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a)
        return fmt::format("--levels must be A-B with 1 <= A <= B, or one level (got '{}')", text);
    first = *a;
    last = *b;
    return std::nullopt;
}

std::optional<std::string> BalanceCommand::ParseBots(const std::string& text,
                                                     std::vector<std::string>& bots) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The `<=` lets an empty last piece through to the name check, so "greedy," and an empty text
    // are refused. After the last piece, start is size + 1 and the loop ends.
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const std::string bot = text.substr(start, comma - start);
        if (bot != "greedy" && bot != "random" && bot != "idle")
            return fmt::format("--bots takes greedy, random and idle, comma separated (got '{}')", bot);
        // Repeats are dropped and the first order is kept: "random,greedy,random" gives random,
        // greedy. A bot listed twice would have its jobs played twice.
        if (std::find(out.begin(), out.end(), bot) == out.end()) out.push_back(bot);
        start = comma + 1;
    }
    bots = std::move(out);
    return std::nullopt;
}

// Counts up from 1 and stops at the first gap: with Level_1, Level_2 and Level_4 the answer is 2.
// So each number from 1 to the result has a scene file.
int BalanceCommand::LevelCount(const fs::path& root, const std::string& mode) {
    const std::string prefix = mode == "field" ? "Field_" : "Level_";
    int n = 0;
    std::error_code ec;
    while (fs::is_regular_file(root / "scenes" / fmt::format("{}{}.json", prefix, n + 1), ec)) ++n;
    return n;
}

std::string BalanceCommand::TargetsFile(const std::string& mode) {
    return "balance/" + mode + ".json";
}

int BalanceCommand::Run(std::FILE* out, std::FILE* progress) {
    auto& o = options_;
    const int available = LevelCount(o.contentRoot, o.mode);
    // A last level of 0 means up to the last one there is. It is resolved in options_ itself, so
    // the jobs and the report use the same range.
    if (o.lastLevel == 0) o.lastLevel = available;
    if (available == 0 || o.lastLevel > available) {
        std::fprintf(stderr, "pathrift balance: the content has %d %s level(s); --levels asks for %d-%d\n",
                     available, o.mode.c_str(), o.firstLevel, o.lastLevel);
        return 2;
    }
    if (o.out.empty()) {
        std::fprintf(stderr, "pathrift balance: --out DIR is needed\n");
        return 2;
    }
    // The targets, read as content (so `check` reports the same errors).
    const BalanceTargets* targets = nullptr;
    // Declared outside the block below because targets points to an object loaded through this
    // host and is used until the report is built.
    engine::Host host({o.contentRoot, {}, 0});
    {
        game::RegisterGameTypes();
        BalanceTargets::Register();
        const std::string file = TargetsFile(o.mode);
        std::error_code ec;
        // A mode without a targets file is allowed: targets stays null, and then only a bot
        // without any result on a level counts as a miss.
        if (fs::is_regular_file(o.contentRoot / file, ec)) {
            std::vector<engine::ContentError> errors;
            // The cast gives null for a failed load and for a file of another type. The second
            // case may come without errors, so it gets a message of its own.
            auto* loaded = dynamic_cast<const BalanceTargets*>(host.Assets().LoadFile(file, errors));
            if (!errors.empty() || !loaded) {
                for (const auto& e : errors) std::fprintf(stderr, "pathrift balance: %s\n", e.Text().c_str());
                if (errors.empty())
                    std::fprintf(stderr, "pathrift balance: content/%s is not a %s file\n", file.c_str(),
                                 BalanceTargets::kTypeName);
                return 2;
            }
            if (loaded->mode != o.mode) {
                std::fprintf(stderr, "pathrift balance: content/%s: mode is '%s', expected '%s'\n",
                             file.c_str(), loaded->mode.c_str(), o.mode.c_str());
                return 2;
            }
            targets = loaded;
        }
        engine::Log::Clear();
    }
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec || !fs::is_directory(o.out)) {
        std::fprintf(stderr, "pathrift balance: --out '%s' cannot be created\n", o.out.string().c_str());
        return 2;
    }
    const fs::path work = fs::absolute(o.out) / ".runs";
    // Asked once before any game, so that a player without the option gives one clear message
    // instead of a failure for each job.
    if (o.mode != "lane" && !LevelProcess::PlayTakesMode(o.executable, work)) {
        fs::remove_all(work, ec);
        std::fprintf(stderr,
                     "pathrift balance: --mode %s needs `pathrift play --mode`, which this build lacks\n",
                     o.mode.c_str());
        return 2;
    }
    const auto jobs = BalanceRunner::Jobs(o);
    // The first test keeps isatty and fileno away from a null stream.
    ProgressBar bar(progress, "levels", progress && isatty(fileno(progress)));
    bar.Update(0, static_cast<int>(jobs.size()));
    auto runs = BalanceRunner::Run(
        jobs, o.jobs,
        [&](const BalanceJob& job, int worker) {
            // A worker plays one job at a time, so with a folder per worker no two running players
            // share one.
            return LevelProcess::Play(o, job, work / fmt::format("worker{}", worker));
        },
        [&](int done, int total) { bar.Update(done, total); });
    bar.Finish();
    fs::remove_all(work, ec);

    BalanceReport report(o, runs, targets);
    if (auto problem = report.Write(); !problem.empty()) {
        std::fprintf(stderr, "pathrift balance: %s\n", problem.c_str());
        return 1;
    }
    if (out) {
        for (const auto& l : report.Levels())
            for (const auto& bot : o.bots) {
                // The report makes an entry for each bot of the options on each level, even
                // without runs, so at() finds it.
                const auto& b = l.bots.at(bot);
                std::string missed;
                // Two misses read "  MISSED: first; second"; without any, the text stays empty and
                // the line ends after the figure.
                for (const auto& m : b.misses) missed += (missed.empty() ? "  MISSED: " : "; ") + m;
                // The field has no player base: it shows the enemy bases taken.
                const bool field = o.mode == "field";
                std::fprintf(out, "level %2d  %-7s win %4.2f  median %6.1f s  p90 %6.1f s  %s %5.1f%s\n",
                             l.level, bot.c_str(), b.stats.winRate, b.stats.medianSeconds, b.stats.p90Seconds,
                             field ? "bases taken" : "base",
                             field ? b.stats.medianBasesTaken : b.stats.medianBaseHealth, missed.c_str());
            }
        std::fprintf(out, "%zu run(s), %d without a result, %d target(s) missed; wrote %s and %s\n",
                     runs.size(), report.FailedRuns(), report.Misses(),
                     (o.out / "balance.json").string().c_str(), (o.out / "index.html").string().c_str());
    }
    // Both report files are written by now, so they can be read even when the status is 1. Missed
    // targets alone change the status only with check.
    if (report.FailedRuns() > 0) return 1;
    return o.check && report.Misses() > 0 ? 1 : 0;
}

}  // namespace app
