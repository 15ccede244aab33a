/*
 * Plays recordings back through PlayRunner and checks that a replay either repeats the recorded
 * run or stops at the input it cannot give. The first test records a run to a file, reads the log
 * and replays it with separate saves, then compares both summaries. The others build short logs by
 * hand whose inputs are bound to be refused, and check the failure text and the frame where the
 * run ended.
 */
#include "app/replay/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/play/PlayReport.h"
#include "app/play/PlayRunner.h"
#include "app/replay/InputLog.h"
#include "support/TempDir.h"

namespace {

// The runner fixture has no screens: the player gets through with the fallback's calls alone,
// and the replay gives them at the same frames.
TEST(ReplayPlayer, TheFallbacksCallsAreRecordedAndReplayedToTheSameLevels) {
    testsupport::TempDir dir;
    app::PlayOptions options;
    options.contentRoot = std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "runner/content";
    options.saveDirectory = dir.Path() / "saves";
    std::filesystem::create_directories(options.saveDirectory);
    options.levels = 2;
    options.recordFile = dir.Path() / "run.jsonl";
    // The runner is a temporary, gone by the end of this statement, so the recording is read after
    // its writer has been destroyed.
    const auto played = app::PlayRunner(options).Run();
    ASSERT_EQ(played.failure, "");
    ASSERT_EQ(played.levels.size(), 2u);

    std::string error;
    const auto log = app::InputLog::Read(options.recordFile, error);
    ASSERT_TRUE(log) << error;
    std::set<std::string> calls;
    // A set keeps the kinds without their number or order; the test needs each of the three to
    // occur at least once.
    for (const auto& input : log->inputs) calls.insert(input.kind);
    EXPECT_TRUE(calls.count("start") && calls.count("deploy") && calls.count("continue"));
    EXPECT_EQ(log->levelReports.size(), 2u);

    app::PlayOptions again;
    again.contentRoot = options.contentRoot;
    again.saveDirectory = dir.Path() / "replay-saves";
    again.levels = log->levels;
    // The options hold a pointer into log, which therefore has to outlive the run.
    again.replay = &*log;
    const auto replayed = app::PlayRunner(again).Run();
    EXPECT_EQ(replayed.failure, "");
    ASSERT_EQ(replayed.levels.size(), played.levels.size());
    // Comparing the JSON text covers whatever the report says of a level without listing its
    // fields here. The size check above keeps the index valid in both lists.
    for (std::size_t i = 0; i < played.levels.size(); ++i)
        EXPECT_EQ(app::PlayReport::LevelJson(replayed.levels[i]),
                  app::PlayReport::LevelJson(played.levels[i]));
    EXPECT_EQ(replayed.fallbacks, played.fallbacks);
    EXPECT_EQ(replayed.frames, played.frames);
}

// A deploy of a unit the game does not have cannot be given: the replay stops there.
TEST(ReplayPlayer, AnInputThatCannotBeGivenStopsTheReplayWithItsFrame) {
    testsupport::TempDir dir;
    app::InputLog log;
    log.bot = "idle";
    log.inputs = {{5, "deploy", {}, "units/NoSuchUnit"}};
    // The recording claims 100 frames, so ending at frame 5 shows that the refused input stopped
    // the run and not the end of the log.
    log.frames = 100;
    app::PlayOptions options;
    options.contentRoot = std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "runner/content";
    options.saveDirectory = dir.Path();
    options.replay = &log;
    const auto summary = app::PlayRunner(options).Run();
    EXPECT_EQ(summary.failure,
              "the replay left the recording at frame 5: its deploy call could not be given");
    EXPECT_EQ(summary.frames, 5);
}

// A field player's finger makes one gesture at a time: a second drag in the first's frame is refused.
TEST(ReplayPlayer, AFieldGestureThatCannotBeGivenStopsTheReplayWithItsFrame) {
    testsupport::TempDir dir;
    app::InputLog log;
    log.mode = "field";
    log.bot = "idle";
    // The first drag lasts 10 frames from frame 4 and is still under way when the second is due in
    // that same frame.
    log.inputs = {{4, "drag", {100.f, 200.f}, {}, {300.f, 400.f}, 10},
                  {4, "drag", {1.f, 2.f}, {}, {3.f, 4.f}, 10}};
    log.frames = 100;
    app::PlayOptions options;
    options.contentRoot = std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "runner/content";
    options.saveDirectory = dir.Path();
    options.mode = "field";
    options.replay = &log;
    const auto summary = app::PlayRunner(options).Run();
    EXPECT_EQ(summary.failure, "the replay left the recording at frame 4: its drag could not be given");
    EXPECT_EQ(summary.frames, 4);
    // The accepted drag counts as a tap; the refused one does not.
    EXPECT_EQ(summary.taps, 1);
}

}  // namespace
