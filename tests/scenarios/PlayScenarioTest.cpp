// Whole games on the real content, played by the built-in players.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.h"
#include "game/lane/GameSaveData.h"
#include "game/lane/SaveManager.h"
#include "scenarios/ScenarioSupport.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// The level is read from disk rather than from the run's summary. The shared directory setting is
// given an empty path again afterwards, and 0 stands for a missing record, which no test here
// expects.
int StoredLevel(const testsupport::TempDir& saves) {
    engine::SaveStore::SetDirectory(saves.Path());
    auto record = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                  Pathrift::SaveManager::fileName);
    engine::SaveStore::SetDirectory({});
    return record ? record->currentLevel : 0;
}

// The program's output may mix log lines with JSON. The last argument turns off exceptions, so a
// line that does not parse comes back as discarded and is skipped, and the objects keep their
// order.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

// This is a macro because the skip returns from the function it stands in, which must be the test
// itself. The loop that runs once makes it a single statement that takes a semicolon.
#define SKIP_WITHOUT_LEVELS(count)                                                               \
    do {                                                                                         \
        if (auto missing = MissingLevel(count); !missing.empty())                                \
            GTEST_SKIP() << missing << " does not exist yet: the real levels are still to come"; \
    } while (0)

TEST(PlayScenario, GreedyWinsTheFirstSixLevelsEachWithinFiveMinutes) {
    const auto loop = ReadLoopSettings();
    // Past the threshold the scenes repeat, so fewer than six may be enough: a threshold of 4 asks
    // for four levels, one of 10 for six, and one of 0 still for one.
    SKIP_WITHOUT_LEVELS(std::min(6, std::max(1, loop.threshold)));
    testsupport::TempDir saves;
    auto options = Options(saves.Path(), "greedy", 6);
    options.maxGameMinutes = 5;
    app::PlayRunner runner(options);
    const auto summary = runner.Run();
    ReportFallbacks(summary);
    EXPECT_EQ(summary.failure, "");
    EXPECT_EQ(summary.errors, 0);
    EXPECT_TRUE(summary.fallbacks.empty()) << "played through the game's entry points, not by taps alone";
    ASSERT_EQ(summary.levels.size(), 6u);
    for (std::size_t i = 0; i < summary.levels.size(); ++i) {
        const auto& l = summary.levels[i];
        // Level numbers must follow each other from 1, so a lost and repeated level would show
        // here as well as in its result.
        EXPECT_EQ(l.level, static_cast<int>(i) + 1);
        EXPECT_EQ(l.result, "victory") << "level " << l.level << " (" << l.scene << ")";
        EXPECT_LE(l.gameSeconds, 300.0) << "level " << l.level;
    }
    // Six wins leave the save at the next level to play, both in the summary and in the file.
    EXPECT_EQ(summary.savedLevel, 7);
    EXPECT_EQ(StoredLevel(saves), 7);
}

// Starting at level 2 makes the last check meaningful: a save that was lost or reset would not
// read 2, and one that moved on after a defeat would read 3.
TEST(PlayScenario, TheIdlePlayerLosesLevelTwoAndTheSaveStaysAtTwo) {
    SKIP_WITHOUT_LEVELS(2);
    testsupport::TempDir saves;
    WriteSavedLevel(saves.Path(), 2);
    app::PlayRunner runner(Options(saves.Path(), "idle", 1));
    const auto summary = runner.Run();
    ReportFallbacks(summary);
    ASSERT_EQ(summary.levels.size(), 1u) << summary.failure;
    EXPECT_EQ(summary.levels[0].level, 2);
    EXPECT_EQ(summary.levels[0].scene, "Level_2");
    EXPECT_EQ(summary.levels[0].result, "defeat");
    EXPECT_EQ(summary.levels[0].unitsDeployed, 0);
    EXPECT_EQ(summary.levels[0].playerBaseHealth, 0);
    EXPECT_EQ(StoredLevel(saves), 2);
}

TEST(PlayScenario, ProgressSurvivesARestartOfTheProcess) {
    SKIP_WITHOUT_LEVELS(2);
    testsupport::TempDir saves;
    const std::string play = "--content " + RealContent().string() +
                             " play --levels 1 --bot greedy --json --save-dir " + saves.Path().string();
    // Two separate processes run the same command one after the other, so the save folder is all
    // that can carry progress from the first to the second.
    auto first = JsonLines(testsupport::RunPathrift(play, false).output);
    auto second = JsonLines(testsupport::RunPathrift(play, false).output);
    // A run of one level prints two objects, the level's result and then the summary, and the
    // indexes below rely on that order.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The first level has to be won, since after a loss the second run would rightly start at
    // level 1 again.
    ASSERT_EQ(first[0].at("result"), "victory");
    EXPECT_EQ(first[1].at("saved_level"), 2);
    EXPECT_EQ(second[0].at("level"), 2);
    EXPECT_EQ(second[0].at("scene"), "Level_2");
}

TEST(PlayScenario, PastTheThresholdTheLevelNumberKeepsCountingWhileScenesLoop) {
    const auto loop = ReadLoopSettings();
    if (!loop.found || loop.looping.empty())
        GTEST_SKIP() << "the main scene has no level manager with looping levels yet";
    for (int n : loop.looping)
        if (!HasScene("Level_" + std::to_string(n)))
            GTEST_SKIP() << "looping level " << n << " does not exist yet";
    testsupport::TempDir saves;
    // The first number past the threshold is the first whose scene is chosen from the looping
    // ones.
    const int first = loop.threshold + 1;
    WriteSavedLevel(saves.Path(), first);
    app::PlayRunner runner(Options(saves.Path(), "greedy", 4));
    const auto summary = runner.Run();
    ReportFallbacks(summary);
    ASSERT_EQ(summary.levels.size(), 4u) << summary.failure;
    int expected = first;
    for (const auto& l : summary.levels) {
        EXPECT_EQ(l.level, expected);
        // The number after the prefix is compared with the list of looping scenes, so "Level_5" is
        // looked up as 5. It is independent of the level number, which keeps counting.
        const int scene = std::stoi(l.scene.substr(std::string("Level_").size()));
        EXPECT_NE(std::find(loop.looping.begin(), loop.looping.end(), scene), loop.looping.end()) << l.scene;
        // A lost level is played again under the same number. The expected number follows the
        // results, so the test does not depend on the player winning all four.
        if (l.result == "victory") ++expected;
    }
    EXPECT_EQ(summary.savedLevel, expected);
}

TEST(PlayScenario, TheRandomPlayerFinishesEightLevelsWithoutAnErrorLog) {
    SKIP_WITHOUT_LEVELS(1);
    // The seeds play at once, each in its own process.
    testsupport::TempDir work;
    const std::vector<int> seeds{1, 2, 3};
    std::string script;
    for (int seed : seeds) {
        const auto dir = work.Path() / std::to_string(seed);
        // Each seed becomes a group in the background, with its own save folder and output file.
        // The exit code is written to a file after the program ends, whether or not it succeeded,
        // and the closing ampersand lets the next seed start at once.
        script += "( " + std::string(PATHRIFT_BINARY) + " --content " + RealContent().string() +
                  " play --levels 8 --bot random --json --seed " + std::to_string(seed) + " --save-dir " +
                  (dir / "saves").string() + " > " +
                  (work.Path() / (std::to_string(seed) + ".out")).string() + " 2>&1; echo $? > " +
                  (work.Path() / (std::to_string(seed) + ".status")).string() + " ) & ";
    }
    // The final wait holds the shell until all groups have ended. Its own exit code says nothing
    // about the games, which is why each seed's status is read from its file below.
    ASSERT_EQ(std::system((script + "wait").c_str()), 0);
    for (int seed : seeds) {
        const std::string output = work.Read(std::to_string(seed) + ".out");
        // Standard error was sent to the same file, so log lines from either stream are searched.
        EXPECT_EQ(output.find("[Error]"), std::string::npos) << "seed " << seed << "\n" << output;
        auto objects = JsonLines(output);
        ASSERT_FALSE(objects.empty()) << output;
        // The summary is the last object printed, and the objects before it are the levels.
        const auto& summary = objects.back();
        // The levels from 3 on beat this player most of the time, and its taps anywhere also hit
        // the pause button: a level it keeps paused may run into the time limit, which ends the
        // run early as a timeout. Any other end must be the eight levels asked for.
        const std::string failure = summary.value("failure", std::string());
        if (failure.empty()) {
            EXPECT_EQ(work.Read(std::to_string(seed) + ".status"), "0\n") << "seed " << seed << "\n"
                                                                          << output;
            EXPECT_EQ(summary.value("levels_played", 0), 8) << "seed " << seed;
        } else {
            EXPECT_NE(failure.find("ran past"), std::string::npos) << "seed " << seed << "\n" << output;
            // A timeout needs at least two objects, because the level that ran out of time stands
            // just before the summary.
            ASSERT_GE(objects.size(), 2u) << output;
            EXPECT_EQ(objects[objects.size() - 2].value("result", ""), "timeout") << "seed " << seed;
            // The default of -1 makes a summary without an error count fail instead of passing as
            // error-free.
            EXPECT_EQ(summary.value("errors", -1), 0) << "seed " << seed;
        }
        EXPECT_EQ(objects.back().value("fallbacks", nlohmann::json::object()), nlohmann::json::object())
            << "seed " << seed;
    }
}

}  // namespace
