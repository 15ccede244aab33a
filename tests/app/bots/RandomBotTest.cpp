#include <gtest/gtest.h>

#include <filesystem>

#include "app/bots/GameView.h"
#include "app/play/PlayRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/TempDir.h"

namespace {

// The random player's taps land on the small pause button now and then; a paused battle must
// not wait for another lucky tap. The test pauses a level 2 battle once and watches it resume.
TEST(RandomBot, ResumesABattleThatWasPaused) {
    testsupport::TempDir saves;
    saves.Write("GameSaveDatas.json", R"({"GameSaveDatas": {"Pathrift.GameSaveData": {"currentLevel": 2}}})");
    app::PlayOptions options;
    options.contentRoot = PATHRIFT_CONTENT_DIR;
    options.saveDirectory = saves.Path();
    options.bot = "random";
    options.seed = 3;
    options.maxGameMinutes = 3;
    app::PlayRunner runner(options);
    app::GameView view;
    long hudFrames = 0;
    bool tapped = false;
    double pausedAt = -1, resumedAt = -1;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&view), [&] {
        if (!tapped) {
            if (engine::Time::FrameCount() % 30 != 0) return;
            view.Refresh();
            // Two seconds into the battle, a tap on the pause button.
            if (!view.PauseButton() || (hudFrames += 30) < 120) return;
            engine::Input::Tap(*view.PauseButton());
            tapped = true;
            return;
        }
        const bool paused = engine::Time::TimeScale() == 0.f;
        if (pausedAt < 0 && paused) pausedAt = engine::Time::UnscaledNow();
        if (pausedAt >= 0 && resumedAt < 0 && !paused) resumedAt = engine::Time::UnscaledNow();
    });
    const auto summary = runner.Run();
    ASSERT_TRUE(tapped) << "the battle never showed its pause button";
    ASSERT_GE(pausedAt, 0) << "the tap did not pause the battle";
    ASSERT_GE(resumedAt, 0) << "the battle stayed paused";
    EXPECT_LT(resumedAt - pausedAt, 3.0);
    ASSERT_EQ(summary.levels.size(), 1u) << summary.failure;
    EXPECT_NE(summary.levels[0].result, "timeout");
}

}  // namespace
