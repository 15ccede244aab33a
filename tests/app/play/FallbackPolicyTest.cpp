/*
 * Checks when the play runner steps in for a player who fails to start a level or move on from
 * one. The fixture runs the game in steps of 0.1 s and asks the policy before each step, passing
 * it a fresh view, the current level and the unscaled time. With the fallback enabled the policy
 * acts once after its wait; with it disabled the same wait ends in a failure text.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/play/FallbackPolicy.h"
#include "app/play/LevelTracker.h"
#include "app/play/RunnerGame.h"
#include "engine/core/Time.h"
#include "game/lane/GameManager.h"

namespace {

// The policy as the runner asks it: once a decision, with what the player was shown.
class FallbackPolicyTest : public playtest::RunnerGame {
protected:
    std::optional<std::string> Decide(app::FallbackPolicy& policy) {
        // The level is read from the view, so the view must be refreshed first or the policy would
        // judge an earlier frame.
        view.Refresh();
        auto* level = view.Level();
        return policy.Check(view, level, tracker_->IsReady(level), engine::Time::UnscaledNow());
    }
    // Decides every 0.1 s for `s` seconds; the first failure, if any.
    std::optional<std::string> DecideFor(app::FallbackPolicy& policy, double s) {
        // Adding 0.5 rounds to the nearest whole step, so a product such as 24.999 still gives 25
        // decisions.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) {
            if (auto failure = Decide(policy)) return failure;
            Seconds(0.1);
        }
        return std::nullopt;
    }

    void SetUp() override {
        RunnerGame::SetUp();
        tracker_.emplace(observer);  // after the game's reset, which drops every game-start handler
    }

    app::GameView view;
    // Optional so that it can be built in SetUp, once the observer and the game are ready.
    std::optional<app::LevelTracker> tracker_;
};

TEST_F(FallbackPolicyTest, AReadyLevelIsStartedAfterTheWaitOnce) {
    app::DirectCallFallback fallback(true);
    app::FallbackPolicy policy(fallback, *tracker_);
    // Stops half a second short of the wait, and the next call crosses it, so the start is pinned
    // to that one second without repeating the constant's value.
    EXPECT_EQ(DecideFor(policy, app::FallbackPolicy::kStartWait - 0.5), std::nullopt);
    EXPECT_FALSE(tracker_->InBattle());
    EXPECT_EQ(DecideFor(policy, 1.0), std::nullopt);
    EXPECT_TRUE(tracker_->InBattle());
    // Ten more seconds in battle must not add a second start.
    EXPECT_EQ(DecideFor(policy, 10.0), std::nullopt);
    EXPECT_EQ(fallback.Uses(), (std::map<std::string, int>{{"start", 1}}));
}

TEST_F(FallbackPolicyTest, AnEndedLevelStillLoadedIsContinuedOncePerEnd) {
    app::DirectCallFallback fallback(true);
    app::FallbackPolicy policy(fallback, *tracker_);
    Pathrift::GameManager::Instance()->StartGame();
    // Remembers the instance, as the level loaded next can be told from this one by its id.
    const auto played = Level()->InstanceId();
    Pathrift::LevelManager::OnLevelFailed.Raise();
    EXPECT_EQ(DecideFor(policy, app::FallbackPolicy::kContinueWait - 0.5), std::nullopt);
    EXPECT_TRUE(fallback.Uses().empty());
    EXPECT_EQ(DecideFor(policy, 1.0), std::nullopt);
    EXPECT_EQ(fallback.Uses().at("continue"), 1);
    Seconds(2);  // the next level loads
    ASSERT_NE(Level(), nullptr);
    EXPECT_NE(Level()->InstanceId(), played);
    // The new level has not ended, so continue must stay at one use.
    EXPECT_EQ(DecideFor(policy, 3.0), std::nullopt);
    EXPECT_EQ(fallback.Uses().at("continue"), 1);
}

TEST_F(FallbackPolicyTest, WithoutTheFallbackTheRunSaysWhatWasMissing) {
    app::DirectCallFallback fallback(false);
    app::FallbackPolicy policy(fallback, *tracker_);
    EXPECT_EQ(DecideFor(policy, 10.0), "no start button started the battle");
    // DecideFor returns at the first failure, so the clock still shows that moment. The tolerance
    // allows for one 0.1 s step between decisions.
    EXPECT_NEAR(engine::Time::UnscaledNow(), 3 / 60.0 + app::FallbackPolicy::kStartWait, 0.11);

    Pathrift::GameManager::Instance()->StartGame();
    Pathrift::LevelManager::OnLevelComplete.Raise();
    app::DirectCallFallback none(false);
    // A new policy with its own fallback, so nothing the first one recorded affects the wait for
    // the continue button.
    app::FallbackPolicy refused(none, *tracker_);
    EXPECT_EQ(DecideFor(refused, 10.0), "no continue button led to the next level");
}

}  // namespace
