/*
 * Runs the balance command on a small set of levels and checks its exit status, its progress
 * output and the JSON and HTML reports it writes. The fixture copies the content into a temporary
 * folder and adds design targets there, one of which is bound to be missed. The last test calls
 * the parsers for level ranges and bot lists directly, without a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/balance/BalanceCommand.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunPathrift;

const std::string kContent = std::string(PATHRIFT_TEST_FIXTURES) + "/runner/content";

// The small runner content, with design targets the idle player cannot meet on level 2.
class BalanceCommandTest : public ::testing::Test {
protected:
    // The targets are written into a copy, so the shared fixture content stays unchanged for other
    // tests.
    void SetUp() override {
        fs::copy(kContent, content_.Path(), fs::copy_options::recursive);
        // On level 1 only greedy has a target, so the idle player's defeats there count for
        // nothing. On level 2 idle would have to win half its games.
        content_.Write("balance/lane.json", R"({"type": "BalanceTargets", "mode": "lane", "levels": {
            "1": {"greedy": {"winRateMin": 0.9}},
            "2": {"greedy": {"winRateMin": 0.9}, "idle": {"winRateMin": 0.5}}}})");
    }
    std::string Balance(const std::string& args) const {
        return "--content " + content_.Path().string() + " balance --out " + out_.Path().string() + " " +
               args;
    }
    testsupport::TempDir content_, out_;
};

TEST_F(BalanceCommandTest, PlaysEveryLevelBotAndSeedAndMarksTheMissedTarget) {
    // Two levels, two bots and two seeds make the 8 games that the progress bar counts.
    auto r = RunPathrift(Balance("--levels 1-2 --bots greedy,idle --seeds 2 --jobs 3"));
    ASSERT_EQ(r.status, 0) << r.output;  // a miss fails only with --check
    EXPECT_NE(r.output.find("balance [##############################] 8/8 levels"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("MISSED: win rate 0.00 below 0.50"), std::string::npos) << r.output;
    auto j = nlohmann::json::parse(out_.Read("balance.json"));
    // The one miss is idle on level 2, with a win rate of 0.00 against 0.50.
    EXPECT_EQ(j.at("misses"), 1);
    EXPECT_EQ(j.at("failed_runs"), 0);
    ASSERT_EQ(j.at("levels").size(), 2u);
    for (const auto& level : j.at("levels")) {
        const auto& greedy = level.at("bots").at("greedy");
        const auto& idle = level.at("bots").at("idle");
        EXPECT_EQ(greedy.at("runs"), 2);
        EXPECT_EQ(greedy.at("win_rate"), 1.0) << level;
        EXPECT_GT(greedy.at("median_units_deployed").get<double>(), 0);
        EXPECT_GT(greedy.at("median_energy_spent").get<double>(), 0);
        EXPECT_EQ(idle.at("win_rate"), 0.0) << level;
        // The idle player deploys nothing, spends nothing and loses its base, so its medians are
        // exactly zero.
        EXPECT_EQ(idle.at("median_units_deployed"), 0.0);
        EXPECT_EQ(idle.at("median_energy_spent"), 0.0);
        EXPECT_EQ(idle.at("median_base_health"), 0.0);
    }
    EXPECT_EQ(j.at("levels")[1].at("scene"), "Level_2");
    const std::string html = out_.Read("index.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("1 target(s) missed"), std::string::npos);
    // The player processes' save folders are gone.
    EXPECT_FALSE(fs::exists(out_.Path() / ".runs"));

    // With --check the same miss turns into exit status 1. The run after it covers only a level
    // and bot that meet their target, and exits with 0.
    auto checked = RunPathrift(Balance("--levels 2 --bots idle --seeds 1 --check"));
    EXPECT_EQ(checked.status, 1) << checked.output;
    auto met = RunPathrift(Balance("--levels 1 --bots greedy --seeds 1 --check"));
    EXPECT_EQ(met.status, 0) << met.output;
}

TEST_F(BalanceCommandTest, BadArgumentsGiveOneLineAndExitTwo) {
    // A second content folder whose targets name a bot that does not exist.
    content_.Write("bad/balance/lane.json",
                   R"({"type": "BalanceTargets", "mode": "lane", "levels": {"1": {"nobody": {}}}})");
    // The scenes come along so that the folder has levels and the bot name is what is wrong.
    // fs::copy creates only the last folder of its target, so the write above has to come first.
    fs::copy(kContent + "/scenes", content_.Path() / "bad/scenes", fs::copy_options::recursive);
    // The content has three levels, so 1-4 runs past the end, and it has none for the field. The
    // case with only --levels 1 lacks the output folder.
    for (const std::string& args : std::vector<std::string>{
             Balance("--levels 0-2"), Balance("--levels 3-1"), Balance("--levels 1-4"), Balance("--levels x"),
             Balance("--bots greedy,clever"), Balance("--seeds 0"), Balance("--jobs 0"),
             Balance("--mode arena"), Balance("--mode field"),
             "--content " + content_.Path().string() + " balance --levels 1",
             "--content " + (content_.Path() / "bad").string() + " balance --out " + out_.Path().string()}) {
        auto r = RunPathrift(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << "\n" << r.output;
    }
}

TEST(BalanceCommand, ParsesLevelRangesAndBotLists) {
    int first = 0, last = 0;
    // The parsers return something that tests true on an error and false on success, so
    // EXPECT_FALSE marks the good input here.
    EXPECT_FALSE(app::BalanceCommand::ParseLevels("3-8", first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 8);
    // A single number is a range of one level and sets both ends.
    EXPECT_FALSE(app::BalanceCommand::ParseLevels("5", first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
    // Levels count from 1, the range may not run backwards, and text left over after a number is
    // an error.
    for (const char* bad : {"", "-", "0-3", "4-2", "a-b", "1-", "1-2-3", "2x"})
        EXPECT_TRUE(app::BalanceCommand::ParseLevels(bad, first, last)) << bad;
    std::vector<std::string> bots;
    EXPECT_FALSE(app::BalanceCommand::ParseBots("random,greedy,random", bots));
    // A repeated bot is dropped and the order of first mention is kept.
    EXPECT_EQ(bots, (std::vector<std::string>{"random", "greedy"}));
    // An empty entry is an error, at the end of the list as well as in the middle.
    for (const char* bad : {"", "greedy,", "clever", "greedy,,idle"})
        EXPECT_TRUE(app::BalanceCommand::ParseBots(bad, bots)) << bad;
    EXPECT_EQ(app::BalanceCommand::LevelCount(kContent, "lane"), 3);
    EXPECT_EQ(app::BalanceCommand::LevelCount(kContent, "field"), 0);
}

}  // namespace
