/*
 * Runs the fixture's levels through a PlayRunner and stops it from its own afterFrame callback, to
 * show that an early stop counts as a clean end with no failure and exit status 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/play/PlayRunner.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"

namespace {

TEST(PlayRunner, AfterFrameSeesEveryFrameAndStopEndsTheRunWithoutAFailure) {
    testsupport::TempDir saves;
    app::PlayOptions options;
    options.contentRoot = std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "runner/content";
    options.saveDirectory = saves.Path();
    options.levels = 3;
    app::PlayRunner runner(options);
    long frames = 0;
    bool inOrder = true;
    // The pre-increment makes the first call expect frame 1. A skipped or repeated frame turns
    // inOrder false for good, and at frame 90 the callback stops the run before a level has ended.
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&frames), [&] {
        inOrder = inOrder && engine::Time::FrameCount() == ++frames;
        if (frames == 90) runner.Stop();
    });
    const auto summary = runner.Run();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(summary.frames, 90);
    EXPECT_TRUE(summary.levels.empty());
    EXPECT_EQ(summary.failure, "");
    EXPECT_EQ(app::PlayRunner::ExitStatus(summary), 0);
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / "GameSaveDatas.json"));  // quit and saved
}

}  // namespace
