/*
 * Drives a tracker with the game's static start, complete and failed events and checks the results
 * it keeps. A game start opens a battle; a level event or a call of Finish closes it, which stores
 * a result. The tests raise the level events by hand, so they choose the moment a battle ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/LevelTracker.h"
#include "app/play/RunnerGame.h"
#include "engine/core/Time.h"
#include "game/lane/GameManager.h"

namespace {

using LevelTrackerTest = playtest::RunnerGame;

TEST_F(LevelTrackerTest, ABattleRunsFromTheGameStartToTheLevelsEnd) {
    app::LevelTracker tracker(observer);
    std::vector<std::string> ended;
    tracker.levelEnded.Add(engine::DelegateKey::Explicit(this),
                           [&](const app::LevelResult& r) { ended.push_back(r.scene + ":" + r.result); });
    auto* level = Level();
    EXPECT_TRUE(tracker.IsReady(level));
    Pathrift::GameManager::Instance()->StartGame();
    EXPECT_TRUE(tracker.InBattle());
    EXPECT_FALSE(tracker.IsReady(level));
    EXPECT_EQ(tracker.PlayedLevel(), level->InstanceId());
    EXPECT_EQ(tracker.Current().level, 1);
    // Steps 120 frames (2 * 60); the tolerance below takes up rounding in the summed frame times.
    Seconds(2);
    EXPECT_NEAR(tracker.BattleSeconds(), 2.0, 1e-3);

    // Raised with no frame stepped afterwards, so EndedAt can be compared with the present time
    // exactly.
    Pathrift::LevelManager::OnLevelComplete.Raise();
    Pathrift::LevelManager::OnLevelFailed.Raise();  // after the end: not a second result
    EXPECT_EQ(ended, (std::vector<std::string>{"Level_1:victory"}));
    EXPECT_FALSE(tracker.InBattle());
    EXPECT_TRUE(tracker.Ended());
    EXPECT_DOUBLE_EQ(tracker.EndedAt(), engine::Time::UnscaledNow());
    EXPECT_FALSE(tracker.IsReady(level));  // played already
    ASSERT_EQ(tracker.Results().size(), 1u);
    EXPECT_NEAR(tracker.Results()[0].gameSeconds, 2.0, 1e-3);
}

TEST_F(LevelTrackerTest, FinishEndsOnlyARunningBattleAndTheTrackerLeavesTheGameEvents) {
    // Counts taken before the tracker exists are the baseline, as other listeners may be on these
    // events.
    const auto starts = Pathrift::GameManager::OnGameStart.Count();
    const auto completions = Pathrift::LevelManager::OnLevelComplete.Count();
    const auto failures = Pathrift::LevelManager::OnLevelFailed.Count();
    {
        // The inner scope destroys the tracker before the counts are compared again.
        app::LevelTracker tracker(observer);
        tracker.Finish("timeout");
        EXPECT_TRUE(tracker.Results().empty());
        Pathrift::GameManager::Instance()->StartGame();
        tracker.Finish("timeout");
        ASSERT_EQ(tracker.Results().size(), 1u);
        EXPECT_EQ(tracker.Results()[0].result, "timeout");
    }
    EXPECT_EQ(Pathrift::GameManager::OnGameStart.Count(), starts);
    EXPECT_EQ(Pathrift::LevelManager::OnLevelComplete.Count(), completions);
    EXPECT_EQ(Pathrift::LevelManager::OnLevelFailed.Count(), failures);
}

}  // namespace
