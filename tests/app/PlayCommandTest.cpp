/*
 * Runs the play command through RunPathrift and checks its exit status and printed report. Each
 * test has its own temporary folder for saves, so progress carries over only where one test runs
 * the command twice on the same folder. Reports are split into lines, and with --json each line is
 * parsed as one object: the levels in order, then the summary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunPathrift;

const std::string kContent = std::string(PATHRIFT_TEST_FIXTURES) + "/runner/content";

// The content option goes before the subcommand and the save folder after it. The args go in last
// as plain text, so one string can hold several options.
std::string Play(const testsupport::TempDir& saves, const std::string& args) {
    return "--content " + kContent + " play --save-dir " + saves.Path().string() + " " + args;
}

// getline drops the line ends, and a final newline adds no empty entry: "a\nb\n" gives two lines.
// The line counts in the tests rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// parse throws on a line that is not JSON, a blank one included, so stray output fails the test
// instead of being skipped.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    for (const auto& line : Lines(text)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(PlayCommand, BadArgumentsGiveOneLineAndExitTwo) {
    testsupport::TempDir dir;
    // A plain file stands where a folder is needed: "file/saves" cannot be created below it, and
    // "file" itself cannot serve as the save folder.
    dir.Write("file", "x");
    const std::string notCreatable = (dir.Path() / "file" / "saves").string();
    for (const std::string& args : std::vector<std::string>{
             "play --levels 0", "play --levels many", "play --bot clever", "play --max-game-minutes 0",
             "play --seed minus", "play --frames 3", "play --mode arena", "play --save-dir " + notCreatable,
             "play --save-dir " + (dir.Path() / "file").string(), "play --save-dir /proc/pathrift-saves",
             "play --mode field --speed 2"}) {
        auto r = RunPathrift("--content " + kContent + " " + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        // Exactly one newline means one finished line, so a usage text printed after the message
        // would fail here.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << "\n" << r.output;
    }
}

TEST(PlayCommand, JsonGivesOneObjectPerLevelThenTheSummary) {
    testsupport::TempDir saves;
    auto r = RunPathrift(Play(saves, "--levels 2 --bot greedy --json"), false);
    ASSERT_EQ(r.status, 0) << r.output;
    auto objects = JsonLines(r.output);
    ASSERT_EQ(objects.size(), 3u) << r.output;
    for (int i = 0; i < 2; ++i) {
        const auto& l = objects[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.at("level"), i + 1);
        EXPECT_EQ(l.at("scene"), "Level_" + std::to_string(i + 1));
        EXPECT_EQ(l.at("result"), "victory");
        EXPECT_GT(l.at("game_seconds").get<double>(), 0.0);
        EXPECT_GT(l.at("units_deployed").get<int>(), 0);
        EXPECT_GE(l.at("enemies_killed").get<int>(), 0);
        EXPECT_GT(l.at("player_base_health").get<int>(), 0);
    }
    const auto& summary = objects.back();
    EXPECT_EQ(summary.at("summary"), true);
    EXPECT_EQ(summary.at("levels_played"), 2);
    EXPECT_EQ(summary.at("victories"), 2);
    // The save names the next level to play: with levels 1 and 2 won it holds 3.
    EXPECT_EQ(summary.at("saved_level"), 3);
    EXPECT_EQ(summary.at("errors"), 0);
}

// The idle bot loses the level and the command still exits with 0: a defeat is a result, not an
// error.
TEST(PlayCommand, ReadableModePrintsALinePerLevelAndASummary) {
    testsupport::TempDir saves;
    auto r = RunPathrift(Play(saves, "--levels 1 --bot idle"), false);
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = Lines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    // rfind from position 0 can match only at the start, so this is a prefix check. The spaces are
    // part of the expected column layout.
    EXPECT_EQ(lines[0].rfind("level   1  Level_1    defeat", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("1 level(s): 0 won, 1 lost"), std::string::npos) << lines[1];
}

// Both runs share one save folder. The first wins level 1 and saves 2; the second plays level 2,
// wins it and saves 3.
TEST(PlayCommand, ASecondRunContinuesFromTheSavedLevel) {
    testsupport::TempDir saves;
    auto first = JsonLines(RunPathrift(Play(saves, "--levels 1 --json"), false).output);
    auto second = JsonLines(RunPathrift(Play(saves, "--levels 1 --json"), false).output);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].at("result"), "victory");
    EXPECT_EQ(second[0].at("level"), 2);
    EXPECT_EQ(second[1].at("saved_level"), 3);
}

TEST(PlayCommand, ALevelPastTheTimeLimitEndsTheRunAsATimeout) {
    testsupport::TempDir saves;
    auto r = RunPathrift(Play(saves, "--levels 3 --bot idle --max-game-minutes 0.05 --json"), false);
    EXPECT_EQ(r.status, 1);
    auto objects = JsonLines(r.output);
    // Three levels were asked for, but the timeout ends the run: one level object and the summary
    // remain.
    ASSERT_EQ(objects.size(), 2u) << r.output;
    EXPECT_EQ(objects[0].at("result"), "timeout");
    // 0.05 minutes are 3 seconds of game time; the tolerance leaves room for the step that crosses
    // the limit.
    EXPECT_NEAR(objects[0].at("game_seconds").get<double>(), 3.0, 0.1);
    EXPECT_EQ(objects[1].at("timeouts"), 1);
    EXPECT_TRUE(objects[1].contains("failure"));
}

}  // namespace

TEST(PlayCommand, FieldModeReportsEachLevelWithTheBasesTaken) {
    testsupport::TempDir saves;
    auto r = RunPathrift("--content " + std::string(PATHRIFT_CONTENT_DIR) +
                             " play --mode field --levels 2 --json --save-dir " + saves.Path().string(),
                         false);
    ASSERT_EQ(r.status, 0) << r.output;
    auto objects = JsonLines(r.output);
    ASSERT_EQ(objects.size(), 3u) << r.output;
    const std::vector<std::string> keys = {"level",          "scene",          "result",     "game_seconds",
                                           "units_deployed", "enemies_killed", "bases_taken"};
    for (int i = 0; i < 2; ++i) {
        const auto& l = objects[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.at("level"), i + 1);
        EXPECT_EQ(l.at("scene"), "Field_" + std::to_string(i + 1));
        EXPECT_EQ(l.at("result"), "victory");
        EXPECT_GE(l.at("bases_taken").get<int>(), 1);
        // The equal count together with the lookups below pins the exact set of keys, so an extra
        // one such as player_base_health fails too.
        EXPECT_EQ(l.size(), keys.size()) << l.dump();
        for (const auto& k : keys) EXPECT_TRUE(l.contains(k)) << k;
    }
    EXPECT_EQ(objects.back().at("saved_level"), 3);
}
