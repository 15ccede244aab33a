/*
 * Groups the runs by level and bot, judges each group against its targets and renders the outcome
 * as JSON and as an HTML page with charts. The constructor does all the computing; Json and Html
 * only read levels_ and options_, so both files show the same figures. Each level gets an entry
 * for each bot of the options, which the lookups with at() rely on. A negative target means that
 * none is set, and a group without results is drawn as a gap, not as zero.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/balance/BalanceStats.h"
#include "app/balance/SvgChart.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Rounds to a fraction of 1/unit: with 1000, 0.66667 becomes 666.67, then 667, then 0.667.
double Rounded(double v, double unit = 1000.0) {
    return std::round(v * unit) / unit;
}

std::string BotColor(const std::string& bot) {
    if (bot == "greedy") return "#2a7de1";
    if (bot == "random") return "#f0a020";
    if (bot == "idle") return "#8a8a8a";
    return "#6a4";
}

// Unset targets are left out, while a target of 0 is real and is written. With none set, the
// result is an empty object and not null.
nlohmann::ordered_json TargetsJson(const BotTargets& t) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    auto put = [&](const char* name, double v) {
        if (v >= 0) j[name] = v;
    };
    put("winRateMin", t.winRateMin);
    put("winRateMax", t.winRateMax);
    put("baseHealthMin", t.baseHealthMin);
    put("baseHealthMax", t.baseHealthMax);
    put("secondsMax", t.secondsMax);
    return j;
}

// Gives the set targets in short form, such as "win ≥ 0.5, p90 ≤ 600 s", or an empty text when
// none is set.
std::string TargetsText(const BotTargets& t) {
    std::vector<std::string> parts;
    if (t.winRateMin >= 0) parts.push_back(fmt::format("win ≥ {:g}", t.winRateMin));
    if (t.winRateMax >= 0) parts.push_back(fmt::format("win ≤ {:g}", t.winRateMax));
    if (t.baseHealthMin >= 0) parts.push_back(fmt::format("base ≥ {:g}", t.baseHealthMin));
    if (t.baseHealthMax >= 0) parts.push_back(fmt::format("base ≤ {:g}", t.baseHealthMax));
    if (t.secondsMax >= 0) parts.push_back(fmt::format("p90 ≤ {:g} s", t.secondsMax));
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// Looks for a word in the text of the misses. Those texts come from BotTargets::Misses, so
// rewording them there means changing the words that Html passes here, or the charts lose their
// marks.
bool MissedWith(const LevelFigures::Bot& b, const std::string& word) {
    return std::any_of(b.misses.begin(), b.misses.end(),
                       [&](const std::string& m) { return m.find(word) != std::string::npos; });
}

}  // namespace

// Runs outside the level range or of a bot not in the options are ignored. The runs are copied
// into each group, so the report does not depend on the caller's list later.
BalanceReport::BalanceReport(BalanceOptions options, const std::vector<BalanceRun>& runs,
                             const BalanceTargets* targets)
    : options_(std::move(options)) {
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
        LevelFigures f;
        f.level = level;
        for (const auto& bot : options_.bots) {
            std::vector<BalanceRun> mine;
            for (const auto& r : runs)
                if (r.job.level == level && r.job.bot == bot) {
                    mine.push_back(r);
                    // The scene name comes from the first run that was played, whichever bot
                    // played it, and stays empty if none was.
                    if (f.scene.empty() && r.played) f.scene = r.result.scene;
                }
            LevelFigures::Bot b;
            b.stats = BalanceStats::Of(mine);
            // Without a targets file, or without targets for this level and bot, the defaults stay
            // and nothing is demanded.
            if (const BotTargets* t = targets ? targets->For(level, bot) : nullptr) b.targets = *t;
            b.misses = b.targets.Misses(b.stats);
            // Counts as a miss even without targets, so that a check cannot pass on a level where
            // a bot gave no result.
            if (b.stats.runs == 0) b.misses.push_back("no run gave a result");
            f.bots[bot] = std::move(b);
        }
        levels_.push_back(std::move(f));
    }
}

// Counts each target missed, so one bot that misses two on a level adds 2.
int BalanceReport::Misses() const {
    int n = 0;
    for (const auto& l : levels_)
        for (const auto& [bot, b] : l.bots) n += static_cast<int>(b.misses.size());
    return n;
}

int BalanceReport::FailedRuns() const {
    int n = 0;
    for (const auto& l : levels_)
        for (const auto& [bot, b] : l.bots) n += b.stats.failed;
    return n;
}

std::string BalanceReport::Json() const {
    nlohmann::ordered_json j;
    j["mode"] = options_.mode;
    j["first_level"] = options_.firstLevel;
    j["last_level"] = options_.lastLevel;
    j["bots"] = options_.bots;
    j["seeds"] = options_.seeds;
    // The start option is not used for the field, so "fresh" is written there whatever the option
    // says.
    j["start"] = Field() ? "fresh" : options_.start;
    j["misses"] = Misses();
    j["failed_runs"] = FailedRuns();
    j["levels"] = nlohmann::ordered_json::array();
    for (const auto& l : levels_) {
        nlohmann::ordered_json lj;
        lj["level"] = l.level;
        lj["scene"] = l.scene;
        // The map goes by name, so the bots stand in alphabetical order here, while the "bots"
        // list above keeps the order of the options.
        for (const auto& [bot, b] : l.bots) {
            const auto& s = b.stats;
            nlohmann::ordered_json bj;
            bj["runs"] = s.runs;
            bj["failed"] = s.failed;
            bj["wins"] = s.wins;
            bj["defeats"] = s.defeats;
            bj["timeouts"] = s.timeouts;
            bj["win_rate"] = Rounded(s.winRate);
            bj["median_game_seconds"] = Rounded(s.medianSeconds);
            bj["p90_game_seconds"] = Rounded(s.p90Seconds);
            // The field has no player base and its runs report no energy.
            if (Field()) {
                bj["median_bases_taken"] = s.medianBasesTaken;
            } else {
                bj["median_base_health"] = s.medianBaseHealth;
            }
            bj["median_units_deployed"] = s.medianDeployed;
            if (!Field()) {
                bj["median_energy_spent"] = s.medianEnergySpent;
                bj["median_energy_unspent"] = s.medianEnergyLeft;
            }
            bj["median_enemies_killed"] = s.medianKilled;
            bj["targets"] = TargetsJson(b.targets);
            bj["misses"] = b.misses;
            // Present only when some run failed, unlike "misses", which is there even when empty.
            if (!s.failures.empty()) bj["failures"] = s.failures;
            lj["bots"][bot] = bj;
        }
        j["levels"].push_back(lj);
    }
    return j.dump(2) + "\n";
}

// Fills one series per bot in each chart (two for the game length), then sets the scales from the
// largest values seen, and then writes the page: heading, charts, table and notes.
std::string BalanceReport::Html() const {
    std::vector<std::string> labels;
    for (const auto& l : levels_) labels.push_back(std::to_string(l.level));

    SvgChart wins{"Win rate per level", "win rate", 1.0, labels, {}, {}};
    SvgChart length{"Game length per level (median solid, p90 dashed)", "game seconds", 60, labels, {}, {}};
    SvgChart health = Field()
                          ? SvgChart{"Enemy bases taken (median)", "bases taken", 1, labels, {}, {}}
                          : SvgChart{"Player base health left (median)", "base health", 100, labels, {}, {}};
    double maxSeconds = 0, maxHealth = 0;
    for (const auto& bot : options_.bots) {
        // The other three are copied from w while it is still empty, so they take over its name
        // and colour.
        SvgChart::Series w{bot, BotColor(bot), {}, {}}, h = w, median = w, p90 = w;
        p90.dashed = true;
        // The median line already stands for the bot in the legend.
        p90.inLegend = false;
        p90.name = bot + " p90";
        for (const auto& l : levels_) {
            const auto& b = l.bots.at(bot);
            const bool played = b.stats.runs > 0;
            // Without a result the figures mean nothing, so the chart gets no value at all; a 0
            // would look like a bot that lost each game.
            auto value = [&](double v) { return played ? std::optional<double>(v) : std::nullopt; };
            w.values.push_back(value(b.stats.winRate));
            // The "no run gave a result" miss does not contain "win rate", so that case is tested
            // apart.
            w.missed.push_back(MissedWith(b, "win rate") || !played);
            median.values.push_back(value(b.stats.medianSeconds));
            // The length target is held against the 90th percentile, so only the p90 line carries
            // marks.
            median.missed.push_back(false);
            p90.values.push_back(value(b.stats.p90Seconds));
            p90.missed.push_back(MissedWith(b, "length"));
            const double third = Field() ? b.stats.medianBasesTaken : b.stats.medianBaseHealth;
            h.values.push_back(value(third));
            h.missed.push_back(MissedWith(b, "base health"));
            maxSeconds = std::max(maxSeconds, b.stats.p90Seconds);
            maxHealth = std::max(maxHealth, third);
            // Keeps the guide line for the longest allowed game within the chart: with a p90 of
            // 410 s and a target of 600 s, the scale reaches 600.
            if (b.targets.secondsMax >= 0) maxSeconds = std::max(maxSeconds, b.targets.secondsMax);
        }
        wins.series.push_back(w);
        length.series.push_back(median);
        length.series.push_back(p90);
        health.series.push_back(h);
    }
    // Rounds up to whole steps of 120 s, with 120 as the least: 410 / 120 is 3.4, so 4 steps give
    // 480.
    length.yMax = std::max(120.0, std::ceil(maxSeconds / 120.0) * 120.0);  // ticks on whole half minutes
    // Base health goes up in steps of 20 but not below 100, so 130 gives 140. Bases taken go to
    // the next whole number, so 2.5 gives 3.
    health.yMax =
        Field() ? std::max(1.0, std::ceil(maxHealth)) : std::max(100.0, std::ceil(maxHealth / 20.0) * 20.0);
    wins.guides = {{0.5, "0.5"}, {0.9, "0.9"}};
    // The longest game any level allows, when the targets say so.
    double cap = -1;
    for (const auto& l : levels_)
        for (const auto& [bot, b] : l.bots) cap = std::max(cap, b.targets.secondsMax);
    if (cap >= 0) length.guides.push_back({cap, fmt::format("{:g} s", cap)});

    const int misses = Misses();
    // The text is a format string, so the braces of the CSS are doubled. The placeholders are
    // numbered because the mode and the levels appear twice and the start text, {6}, stands before
    // the verdict, {5}; a new argument has to go at the end or the numbers shift.
    std::string html =
        fmt::format(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Pathrift balance: {0} levels {1}–{2}</title>
<style>
body {{ font-family: sans-serif; margin: 24px; color: #222; max-width: 900px; }}
h1 {{ font-size: 22px; }} .miss {{ color: #d00; font-weight: bold; }} .ok {{ color: #080; }}
table {{ border-collapse: collapse; font-size: 13px; margin-top: 16px; }}
th, td {{ border: 1px solid #ccc; padding: 3px 6px; text-align: right; }}
th {{ background: #f2f2f2; }} td.l {{ text-align: left; }} tr.missed td {{ background: #fde8e8; }}
svg {{ display: block; margin: 12px 0; }}
</style></head><body>
<h1>Balance of the {0} levels {1}–{2}</h1>
<p>Bots: {3}; {4} seed(s) per level and bot; {6}. {5}</p>
)",
                    SvgChart::Escape(options_.mode), options_.firstLevel, options_.lastLevel,
                    SvgChart::Escape(fmt::format("{}", fmt::join(options_.bots, ", "))), options_.seeds,
                    misses == 0 ? std::string(R"(<span class="ok">Every target is met.</span>)")
                                : fmt::format(R"(<span class="miss">{} target(s) missed.</span>)", misses),
                    Field() || options_.start == "fresh"
                        ? "each level from a record that starts at it"
                        : "each level after the greedy player's campaign up to it, in one sitting");
    if (FailedRuns() > 0)
        html +=
            fmt::format("<p class=\"miss\">{} run(s) gave no result (see the table).</p>\n", FailedRuns());
    html += wins.Bars() + length.Lines() + health.Bars();
    html +=
        "<table>\n<tr><th>level</th><th>scene</th><th>bot</th><th>runs</th><th>win rate</th><th>median s</th>"
        "<th>p90 s</th><th>" +
        std::string(Field() ? "bases taken" : "base") +
        "</th><th>deployed</th><th>energy spent</th><th>unspent</th><th>killed</th>"
        "<th>targets</th><th>missed, notes</th></tr>\n";
    for (const auto& l : levels_)
        for (const auto& bot : options_.bots) {
            const auto& b = l.bots.at(bot);
            const auto& s = b.stats;
            // The last column joins misses and failure notes, but only misses shade the row: a bot
            // that met its targets despite a failed run keeps a plain row.
            std::string missed;
            for (const auto& m : b.misses) missed += (missed.empty() ? "" : "; ") + m;
            for (const auto& f : s.failures) missed += (missed.empty() ? "" : "; ") + f;
            // The values follow the order of the table's header. The runs cell takes two of them,
            // so 9 results and 1 failure show as "9 (+1 failed)". Names and notes are escaped
            // because they may hold characters that HTML reads as markup.
            html += fmt::format(
                "<tr{}><td>{}</td><td class=\"l\">{}</td><td class=\"l\">{}</td><td>{}{}</td><td>{:.2f}</td>"
                "<td>{:.1f}</td><td>{:.1f}</td><td>{:g}</td><td>{:g}</td><td>{}</td><td>{}</td><td>{:g}</td>"
                "<td class=\"l\">{}</td><td class=\"l miss\">{}</td></tr>\n",
                b.misses.empty() ? "" : " class=\"missed\"", l.level, SvgChart::Escape(l.scene),
                SvgChart::Escape(bot), s.runs, s.failed > 0 ? fmt::format(" (+{} failed)", s.failed) : "",
                s.winRate, s.medianSeconds, s.p90Seconds, Field() ? s.medianBasesTaken : s.medianBaseHealth,
                s.medianDeployed, NotInField(s.medianEnergySpent), NotInField(s.medianEnergyLeft),
                s.medianKilled, SvgChart::Escape(TargetsText(b.targets)), SvgChart::Escape(missed));
        }
    html += "</table>\n<p>Medians and the 90th percentile are over the runs that gave a result; " +
            std::string(
                Field() ? "the field has no player base (bases taken are the enemy bases the player took) "
                          "and its runs report no energy (–)."
                        : "base health counts lost games as 0.") +
            "</p>\n</body></html>\n";
    return html;
}

// Each text goes to a .tmp file that is then renamed over the real one, so a failed write leaves
// the earlier report in place. Both texts are made before the first is written. If the second file
// fails, the first has already been replaced.
std::string BalanceReport::Write() const {
    std::error_code ec;
    fs::create_directories(options_.out, ec);
    if (ec) return fmt::format("--out '{}' cannot be created: {}", options_.out.string(), ec.message());
    for (const auto& [name, text] : {std::pair{"balance.json", Json()}, std::pair{"index.html", Html()}}) {
        const fs::path file = options_.out / name;
        const fs::path temp = options_.out / (std::string(name) + ".tmp");
        {
            std::ofstream out(temp, std::ios::binary);
            out << text;
            // Output is buffered, so a full disk may show only at the flush. The block then closes
            // the file before the rename.
            if (!out.flush()) return fmt::format("cannot write '{}'", temp.string());
        }
        fs::rename(temp, file, ec);
        if (ec) return fmt::format("cannot write '{}': {}", file.string(), ec.message());
    }
    return {};
}

}  // namespace app
