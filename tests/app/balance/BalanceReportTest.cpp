/*
 * Feeds hand-made game results to BalanceReport and checks the figures, the target misses and the
 * markup it produces, without playing a game. The fixture holds options, runs and targets for two
 * levels and two bots. A test may change them first and then builds the report from them, reading
 * it back as JSON or searching the HTML as text. The last test covers the text escaping of
 * SvgChart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/balance/BalanceReport.h"
#include "app/balance/SvgChart.h"

namespace {

// Builds a finished game. The energy figures are the same in each run, so their medians are known
// to be 40 and 3; seconds and base health vary by argument.
app::BalanceRun Played(int level, const std::string& bot, const char* result, double seconds, int base) {
    app::BalanceRun r;
    r.job = {level, bot, 1};
    r.played = true;
    r.result.level = level;
    r.result.scene = "Level_" + std::to_string(level);
    r.result.result = result;
    r.result.gameSeconds = seconds;
    r.result.playerBaseHealth = base;
    r.result.energySpent = 40;
    r.result.energyLeft = 3;
    return r;
}

class BalanceReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.firstLevel = 1;
        options_.lastLevel = 2;
        options_.bots = {"greedy", "random"};
        options_.seeds = 2;
        // Level 2: random wins both games, against its target of at most half.
        runs_ = {Played(1, "greedy", "victory", 30, 100), Played(1, "greedy", "victory", 40, 100),
                 Played(1, "random", "defeat", 20, 0),    Played(1, "random", "victory", 50, 90),
                 Played(2, "greedy", "victory", 90, 70),  Played(2, "greedy", "victory", 110, 60),
                 Played(2, "random", "victory", 80, 30),  Played(2, "random", "victory", 70, 50)};
        // Only random has targets. On level 1 it wins one game of two, and 0.5 is not above the
        // limit. On level 2 it wins both, and 1.0 is the single miss.
        app::BotTargets half;
        half.winRateMax = 0.5;
        targets_.levels[1]["random"] = half;
        targets_.levels[2]["random"] = half;
    }
    // The reports are built from these members inside each test, so changes to them have to be
    // made before that.
    app::BalanceOptions options_;
    std::vector<app::BalanceRun> runs_;
    app::BalanceTargets targets_;
};

TEST_F(BalanceReportTest, JsonHoldsEachLevelsFiguresAndItsMisses) {
    app::BalanceReport report(options_, runs_, &targets_);
    EXPECT_EQ(report.Misses(), 1);
    auto j = nlohmann::json::parse(report.Json());
    EXPECT_EQ(j.at("misses"), 1);
    ASSERT_EQ(j.at("levels").size(), 2u);
    const auto& l2 = j.at("levels")[1];
    EXPECT_EQ(l2.at("scene"), "Level_2");
    const auto& greedy = l2.at("bots").at("greedy");
    EXPECT_EQ(greedy.at("runs"), 2);
    EXPECT_EQ(greedy.at("win_rate"), 1.0);
    // The greedy games on level 2 took 90 and 110 seconds. The median of two values is their mean,
    // 100, while the 90th percentile is the larger value itself, not one in between.
    EXPECT_EQ(greedy.at("median_game_seconds"), 100.0);
    EXPECT_EQ(greedy.at("p90_game_seconds"), 110.0);
    // The bases ended at 70 and 60, which gives 65.
    EXPECT_EQ(greedy.at("median_base_health"), 65.0);
    EXPECT_EQ(greedy.at("median_energy_spent"), 40.0);
    EXPECT_EQ(greedy.at("median_energy_unspent"), 3.0);
    EXPECT_TRUE(greedy.at("misses").empty());
    const auto& random = l2.at("bots").at("random");
    EXPECT_EQ(random.at("targets").at("winRateMax"), 0.5);
    EXPECT_EQ(random.at("misses"), nlohmann::json::array({"win rate 1.00 above 0.50"}));
    // A rate equal to winRateMax meets the target, so the list of misses below is empty.
    EXPECT_EQ(j.at("levels")[0].at("bots").at("random").at("win_rate"), 0.5);
    EXPECT_TRUE(j.at("levels")[0].at("bots").at("random").at("misses").empty());
}

TEST_F(BalanceReportTest, PageDrawsThreeChartsAndMarksTheMissedLevel) {
    app::BalanceReport report(options_, runs_, &targets_);
    const std::string html = report.Html();
    int charts = 0;
    // Counts the charts by searching again from one past each hit; without the + 1 the search
    // would find the same place forever.
    for (auto at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 3);
    EXPECT_NE(html.find("1 target(s) missed"), std::string::npos);
    // Pins the start of the table row, so that the mark belongs to random on level 2 and not to
    // some other row.
    EXPECT_NE(html.find("<tr class=\"missed\"><td>2</td><td class=\"l\">Level_2</td><td class=\"l\">random"),
              std::string::npos);
    // The missed bar has the red outline; no other does.
    EXPECT_NE(html.find("<title>random level 2: 1</title>"), std::string::npos);
    int outlined = 0;
    for (auto at = html.find("stroke=\"#d00\""); at != std::string::npos;
         at = html.find("stroke=\"#d00\"", at + 1))
        ++outlined;
    EXPECT_EQ(outlined, 1);
    EXPECT_EQ(html.find("<script"), std::string::npos);  // self-contained, nothing to fetch or run
    // The first "http" in the page must be the SVG namespace, which is a name and not something a
    // browser loads.
    EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg"));
}

TEST_F(BalanceReportTest, ALevelWithNoResultIsMissedEvenWithoutTargets) {
    // Takes out both greedy games of level 2, so that the failed run added below is the only one
    // left for that level and bot.
    runs_.erase(
        std::remove_if(runs_.begin(), runs_.end(),
                       [](const app::BalanceRun& r) { return r.job.level == 2 && r.job.bot == "greedy"; }),
        runs_.end());
    app::BalanceRun crashed;
    // Only the job and the failure text are filled in, since a player process that died has no
    // result to give.
    crashed.job = {2, "greedy", 1};
    crashed.failure = "the player process died of signal 6";
    runs_.push_back(crashed);
    // Without targets the win rate of random on level 2 breaks no limit, so the one miss comes
    // from the failed run.
    app::BalanceReport report(options_, runs_, nullptr);
    EXPECT_EQ(report.FailedRuns(), 1);
    EXPECT_EQ(report.Misses(), 1);
    auto j = nlohmann::json::parse(report.Json());
    // The reason has to reach both outputs unchanged: the list of failures in the JSON and the
    // text of the page.
    EXPECT_EQ(j.at("levels")[1].at("bots").at("greedy").at("failures")[0], crashed.failure);
    EXPECT_NE(report.Html().find(crashed.failure), std::string::npos);
}

TEST_F(BalanceReportTest, TheFieldShowsBasesTakenInsteadOfBaseHealthAndNoEnergy) {
    options_.mode = "field";
    // Turns the lane results into field results: the base and energy figures are cleared, and the
    // bases taken follow from the outcome.
    for (auto& r : runs_) {
        r.result.field = true;
        r.result.playerBaseHealth = 0;
        r.result.basesTaken = r.result.result == "victory" ? 3 : 1;
        r.result.energySpent = r.result.energyLeft = 0;
    }
    app::BalanceReport report(options_, runs_, &targets_);
    auto j = nlohmann::json::parse(report.Json());
    EXPECT_EQ(j.at("start"), "fresh");
    const auto& random = j.at("levels")[0].at("bots").at("random");
    // On level 1 random lost once with 1 base and won once with 3, so the median is 2.
    EXPECT_EQ(random.at("median_bases_taken"), 2.0);
    // The keys must be absent altogether: a zero would read as a measured value.
    for (const char* key : {"median_base_health", "median_energy_spent", "median_energy_unspent"})
        EXPECT_FALSE(random.contains(key)) << key;
    const std::string html = report.Html();
    EXPECT_NE(html.find("Enemy bases taken (median)"), std::string::npos);
    EXPECT_EQ(html.find("Player base health"), std::string::npos);
    EXPECT_NE(html.find("<th>bases taken</th>"), std::string::npos);
    EXPECT_NE(html.find("<td>2</td><td>0</td><td>–</td><td>–</td>"), std::string::npos);
    EXPECT_NE(html.find("the field has no player base"), std::string::npos);
}

TEST_F(BalanceReportTest, ALaneReportSaysHowEachLevelWasReached) {
    // The start setting appears as it is in the JSON and as a sentence in the page, so both are
    // checked for both values.
    for (const char* start : {"campaign", "fresh"}) {
        options_.start = start;
        app::BalanceReport report(options_, runs_, &targets_);
        EXPECT_EQ(nlohmann::json::parse(report.Json()).at("start"), start);
        EXPECT_NE(report.Html().find(options_.start == "fresh" ? "from a record that starts at it"
                                                               : "after the greedy player's campaign"),
                  std::string::npos);
    }
}

TEST(SvgChart, EscapesTextForTheMarkup) {
    // The ampersands that belong to the new entities must not be escaped again: "<" becomes "&lt;"
    // and not "&amp;lt;". Quotes are replaced as well, which matters inside attributes.
    EXPECT_EQ(app::SvgChart::Escape(R"(a<b & "c">)"), "a&lt;b &amp; &quot;c&quot;&gt;");
    // The title and the series name both carry markup characters, so each way a text enters the
    // chart is tried.
    app::SvgChart chart{"<wins>", "rate", 1, {"1"}, {{"x&y", "#123", {0.5}, {false}}}, {}};
    const std::string svg = chart.Bars();
    EXPECT_NE(svg.find("&lt;wins&gt;"), std::string::npos);
    // Finding the escaped title is not enough, because a raw copy elsewhere in the SVG would still
    // break the markup.
    EXPECT_EQ(svg.find("<wins>"), std::string::npos);
    EXPECT_NE(svg.find("x&amp;y"), std::string::npos);
}

}  // namespace
