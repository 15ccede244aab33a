/*
 * Drives a host through a frame loop and checks how many fixed steps run for a given call or
 * amount of real time. Hooks before and after a step record what they see, and step counts are
 * compared with the frame count in the static Time class. That state is shared by the whole
 * process, so each test makes a new host to start from fresh values. Stops, catch-up limits, the
 * speed setting and refused settings are covered in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    // Declared before the loop, which is built on it, since members are initialized in order of
    // declaration.
    engine::Host host;
    engine::FrameLoop loop{host};
    std::vector<std::string> calls;

    // Logs the frame count on both sides of a step. The count rises in between, so the first step
    // gives before@0 and after@1.
    void Record() {
        loop.beforeStep.Add(engine::DelegateKey::Explicit(this, 1), [this] {
            calls.push_back("before@" + std::to_string(engine::Time::FrameCount()));
        });
        loop.afterStep.Add(engine::DelegateKey::Explicit(this, 2), [this] {
            calls.push_back("after@" + std::to_string(engine::Time::FrameCount()));
        });
    }
};

TEST_F(FrameLoopTest, HooksRunAroundEachHostFrameAtTheFixedStep) {
    Record();
    EXPECT_TRUE(loop.Step());
    EXPECT_TRUE(loop.Step());
    EXPECT_EQ(calls, (std::vector<std::string>{"before@0", "after@1", "before@1", "after@2"}));
    EXPECT_EQ(loop.Steps(), 2);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), engine::FrameLoop::kStepSeconds);
}

TEST_F(FrameLoopTest, AStopBeforeTheStepSkipsItsFrameAndEndsRun) {
    Record();
    // Added after the recording hook, so before@3 is logged before the stop. The steps that began
    // at counts 0, 1 and 2 have completed, hence Run returns 3.
    loop.beforeStep.Add(engine::DelegateKey::Explicit(this, 3), [this] {
        if (engine::Time::FrameCount() == 3) loop.Stop();
    });
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(engine::Time::FrameCount(), 3);
    EXPECT_EQ(calls.back(), "before@3");  // no frame and no after hook once stopped
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(loop.Advance(1.0), 0);
    EXPECT_EQ(engine::Time::FrameCount(), 3);
}

TEST_F(FrameLoopTest, AStopAfterTheStepKeepsThatFrame) {
    // The hook stays subscribed, so after Resume the next Run again completes one frame before it
    // stops.
    loop.afterStep.Add(engine::DelegateKey::Explicit(this), [this] { loop.Stop(); });
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    loop.Resume();
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(engine::Time::FrameCount(), 2);
}

TEST_F(FrameLoopTest, RunHonoursItsStepLimit) {
    // A limit of zero means no steps, not a run without limit.
    EXPECT_EQ(loop.Run(0), 0);
    EXPECT_EQ(loop.Run(7), 7);
    EXPECT_EQ(engine::Time::FrameCount(), 7);
}

// Real time fed frame by frame, as a window or a browser does: the steps due each time.
struct AdvanceCase {
    const char* name;
    std::vector<double> feeds;
    std::vector<int> steps;
};

class FrameLoopAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FrameLoopAdvance, RunsTheWholeStepsDueAndCapsCatchUp) {
    engine::Host host;
    engine::FrameLoop loop(host);
    std::vector<int> steps;
    for (double feed : GetParam().feeds) steps.push_back(loop.Advance(feed));
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_EQ(engine::Time::FrameCount(), loop.Steps());
    EXPECT_GE(loop.Pending(), 0.0);
    // What is left over is less than one step, even after a capped stall, so no whole step is
    // carried into the next call.
    EXPECT_LT(loop.Pending(), loop.GetSettings().stepSeconds);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// At 120 feeds a second each one is half a step, so every second call runs one. The stall offers
// 60.5 steps but runs 5, and the next feed runs just 1, which shows that the excess was dropped
// rather than postponed.
INSTANTIATE_TEST_SUITE_P(
    Feeds, FrameLoopAdvance,
    ::testing::Values(AdvanceCase{"display60", {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1, 1}},
                      AdvanceCase{"display30", {1 / 30.0, 1 / 30.0}, {2, 2}},
                      AdvanceCase{"display120", {1 / 120.0, 1 / 120.0, 1 / 120.0, 1 / 120.0}, {0, 1, 0, 1}},
                      AdvanceCase{"stallIsCapped", {1.0 + 1 / 120.0, 1 / 60.0}, {5, 1}},
                      AdvanceCase{"badTimeIgnored", {-1.0, kNaN, kInf, 0.0, 1 / 60.0}, {0, 0, 0, 0, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// The speed switch: a displayed frame runs 1, 2 or 4 steps, whatever the front end.
class FrameLoopSpeed : public ::testing::TestWithParam<int> {};

TEST_P(FrameLoopSpeed, EachDisplayedFrameRunsThatManySteps) {
    engine::Host host;
    engine::FrameLoop loop(host);
    engine::Time::SetStepsPerFrame(GetParam());
    // Pairs the displayed frame with the step's place in it, as seen by the hook before each step.
    std::vector<std::pair<long, int>> places;
    loop.beforeStep.Add(engine::DelegateKey::Explicit(&loop),
                        [&] { places.emplace_back(loop.FrameIndex(), loop.StepInFrame()); });
    EXPECT_EQ(loop.Frame(), GetParam());
    EXPECT_EQ(loop.Advance(1 / 60.0), GetParam());
    // A one-second stall catches up five displayed frames' worth, no more.
    EXPECT_EQ(loop.Advance(1.0), 5 * GetParam());
    // The stall counts as one displayed frame whose steps are numbered straight through. At speed
    // 2, frames 0 and 1 have steps 0 and 1, and frame 2 has steps 0 to 9.
    std::vector<std::pair<long, int>> expected;
    for (long frame = 0; frame < 3; ++frame)
        for (int step = 0; step < (frame == 2 ? 5 : 1) * GetParam(); ++step)
            expected.emplace_back(frame, step);
    EXPECT_EQ(places, expected);
    // Both clocks run at the step; the wall clock is what the speed shortens.
    EXPECT_NEAR(engine::Time::UnscaledNow(), loop.Steps() * engine::FrameLoop::kStepSeconds, 1e-6);
    EXPECT_EQ(loop.Run(6), 6);
    // Frame and the two Advance calls ran 1, 1 and 5 times the speed. Run counts single steps
    // whatever the speed, so at speed 4 the total is 28 + 6 = 34.
    EXPECT_EQ(loop.Steps(), 7 * GetParam() + 6);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FrameLoopSpeed, ::testing::Values(1, 2, 4));

TEST(FrameLoopSpeedSetting, PausedAtFourTimesSpeedGameTimeStandsWhileRealTimeRuns) {
    engine::Host host;
    engine::FrameLoop loop(host);
    engine::Time::SetStepsPerFrame(4);
    engine::Time::SetTimeScale(0.f);
    EXPECT_EQ(loop.Advance(1 / 60.0), 4);
    EXPECT_EQ(engine::Time::Now(), 0.0);
    EXPECT_NEAR(engine::Time::UnscaledNow(), 4 / 60.0, 1e-6);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(loop.Frame(), 4);
    // Only the second frame's four steps count here, because the first four ran at a time scale of
    // zero.
    EXPECT_NEAR(engine::Time::Now(), 4 / 60.0, 1e-6);
}

TEST(FrameLoopSpeedSetting, OnlyOneTwoOrFourStepsAndANewHostStartsAtOne) {
    {
        engine::Host host;
        for (auto [asked, kept] :
             std::vector<std::pair<int, int>>{{2, 2}, {4, 4}, {1, 1}, {3, 1}, {0, 1}, {-4, 1}, {8, 1}}) {
            engine::Time::SetStepsPerFrame(asked);
            EXPECT_EQ(engine::Time::StepsPerFrame(), kept) << asked;
        }
        // Leaves the setting away from its default, so that the 1 read under the next host proves
        // a reset.
        engine::Time::SetStepsPerFrame(4);
    }
    engine::Host next;
    EXPECT_EQ(engine::Time::StepsPerFrame(), 1);
}

TEST(FrameLoopSettings, DropPendingForgetsTimeNotYetStepped) {
    engine::Host host;
    engine::FrameLoop loop(host, {0.1f, 3});
    EXPECT_EQ(loop.Advance(0.05), 0);
    EXPECT_NEAR(loop.Alpha(), 0.5f, 1e-4);
    // Without this, the half step already pending and the next 0.05 would make up a whole step of
    // 0.1, and the following call would return 1 instead of 0.
    loop.DropPending();
    EXPECT_EQ(loop.Advance(0.05), 0);
    EXPECT_EQ(loop.Advance(0.05), 1);
    EXPECT_NEAR(engine::Time::UnscaledNow(), 0.1, 1e-6);
}

TEST(FrameLoopSettings, NonsenseSettingsAreRefused) {
    engine::Host host;
    // NaN is among the cases because it fails ordinary comparisons, so a plain test for zero or
    // less would let it through.
    for (engine::FrameLoop::Settings s :
         {engine::FrameLoop::Settings{0.f, 5}, engine::FrameLoop::Settings{-1.f, 5},
          engine::FrameLoop::Settings{std::nanf(""), 5}, engine::FrameLoop::Settings{1 / 60.f, 0}})
        EXPECT_THROW(engine::FrameLoop(host, s), std::invalid_argument);
}

}  // namespace
