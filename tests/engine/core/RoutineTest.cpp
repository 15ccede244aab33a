/*
 * Drives coroutines through a Host in fixed steps and reads back what they logged, mostly with the
 * frame number at which they resumed. StartRoutine runs a routine up to its first wait; after
 * that, progress comes from the host's steps. Stopping by handle, deactivating the object or
 * destroying it ends a routine, while disabling the component does not. The last test checks the
 * clocks that the timed waits depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    // The duration is taken by value because the coroutine outlives the call that created it; a
    // reference to a temporary would dangle after the first wait.
    engine::Routine Scaled(double s) {
        co_await engine::WaitSeconds{s};
        log.push_back("scaled@" + std::to_string(engine::Time::FrameCount()));
    }
    engine::Routine Real(double s) {
        co_await engine::WaitRealSeconds{s};
        log.push_back("real@" + std::to_string(engine::Time::FrameCount()));
    }
    engine::Routine Frames() {
        log.push_back("begin@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::NextFrame{};
        log.push_back("next@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::NextFrame{};
        log.push_back("next@" + std::to_string(engine::Time::FrameCount()));
    }
};

class Routines : public ::testing::Test {
protected:
    engine::Host host;
    // Members are initialised in declaration order, so the host exists before the object is
    // created.
    Runner* runner = engine::CreateObject("runner")->AddComponent<Runner>();
    void Steps(int n) { host.StepFrames(n, 0.25f); }
};

}  // namespace

TEST_F(Routines, ScaledWaitsStopAtTimeScaleZeroRealOnesDoNot) {
    engine::Time::SetTimeScale(0.f);
    runner->StartRoutine(runner->Scaled(0.5));
    runner->StartRoutine(runner->Real(0.5));
    Steps(4);
    // The real clock gains 0.25 a step and reaches 0.5 in frame 2, while the scaled clock has not
    // moved after four frames.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real@2"}));
    engine::Time::SetTimeScale(1.f);
    Steps(2);
    // Scaled time starts moving in frame 5 and reaches 0.5 in frame 6; the four frames at scale
    // zero counted for nothing.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real@2", "scaled@6"}));
}

TEST_F(Routines, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    host.Step(0.25f);
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@1"}));
    Steps(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@1", "next@2", "next@3"}));
}

TEST_F(Routines, StopByHandle) {
    auto handle = runner->StartRoutine(runner->Scaled(0.5));
    EXPECT_TRUE(handle);
    runner->StopRoutine(handle);
    EXPECT_FALSE(handle);
    Steps(4);
    EXPECT_TRUE(runner->log.empty());
    EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST_F(Routines, DisablingTheComponentDoesNotStopThem) {
    runner->StartRoutine(runner->Scaled(0.5));
    runner->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"scaled@2"}));
}

TEST_F(Routines, DeactivationAndDestructionStopThem) {
    runner->StartRoutine(runner->Scaled(0.5));
    runner->sceneObject().SetActive(false);
    runner->sceneObject().SetActive(true);  // reactivating does not bring it back
    Steps(4);
    EXPECT_TRUE(runner->log.empty());

    runner->StartRoutine(runner->Scaled(0.5));
    // Destroy takes effect at the end of a frame, so the host has to step before the count can
    // drop.
    engine::Destroy(&runner->sceneObject());
    Steps(4);
    EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    runner->sceneObject().SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(runner->Scaled(0.1)));
    EXPECT_EQ(host.Routines().Count(), 0u);
}

namespace {
// A wait whose condition starts other routines, or stops its own.
class Conditions : public engine::Component {
public:
    std::vector<std::string> log;
    engine::RoutineHandle self;
    engine::Routine Tick() {
        co_await engine::NextFrame{};
        log.push_back("tick");
    }
    engine::Routine Spawning() {
        co_await engine::WaitUntil{[this] {
            // Starting routines from inside a condition adds to the host's routines while it is
            // still working through them. Returning true then lets this routine resume in the same
            // step.
            for (int i = 0; i < 16; ++i) StartRoutine(Tick());
            return true;
        }};
        log.push_back("spawned");
    }
    engine::Routine Quitting() {
        co_await engine::WaitUntil{[this] {
            StopRoutine(self);
            return false;
        }};
        log.push_back("never");
    }
};
}  // namespace

TEST(RoutineConditions, ConditionMayStartRoutinesOrStopItsOwn) {
    engine::Host host;
    auto* c = engine::CreateObject("c")->AddComponent<Conditions>();
    c->StartRoutine(c->Spawning());
    // The handle is known once StartRoutine has returned; the condition reads it later, when the
    // host steps.
    c->self = c->StartRoutine(c->Quitting());
    host.Step(0.1f);
    EXPECT_EQ(c->log, (std::vector<std::string>{"spawned"}));
    host.Step(0.1f);
    // The 16 ticks were started during the first step and waited for the next frame, so they log
    // now: 1 + 16 = 17. The quitting routine adds nothing.
    EXPECT_EQ(c->log.size(), 17u);
    EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST(Time, ClocksAndFrameCounter) {
    engine::Host host;
    host.Step(0.5f);
    engine::Time::SetTimeScale(0.f);
    host.Step(0.5f);
    engine::Time::SetTimeScale(2.f);
    host.Step(0.25f);
    EXPECT_EQ(engine::Time::FrameCount(), 3);
    // Scaled time is 0.5·1 + 0.5·0 + 0.25·2 = 1.0, real time 0.5 + 0.5 + 0.25 = 1.25. The frame at
    // scale zero is counted like the others.
    EXPECT_DOUBLE_EQ(engine::Time::Now(), 1.0);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledNow(), 1.25);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.25f);
}
