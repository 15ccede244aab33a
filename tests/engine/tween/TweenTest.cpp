/*
 * Pins down how a tween lives: when in the frame it moves, when it reads its start, how delays,
 * loops, pausing and time scale shift it, and how it ends. Most tests tie a tween to a local float
 * through getter and setter lambdas, advance a host by fixed steps and compare the float with a
 * value worked out by hand. Callbacks add to counters, so a missing or repeated call shows. Later
 * tests cover punches, callbacks that start or drop tweens in mid-step, and handles that outlive
 * their host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so frame times land on tween boundaries

// Linear easing makes the expected value a plain fraction of the time passed. The variable is held
// by reference and must outlive the tween's steps.
Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

// Records the tweened value as Update and LateUpdate see it.
struct Watcher : engine::Component {
    // Must be set before the first frame, since both callbacks read through it without a check.
    const float* value = nullptr;
    std::vector<float> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(*value); }
    void LateUpdate() override { inLateUpdate.push_back(*value); }
};

}  // namespace

TEST(Tween, AdvancesAfterUpdateAndBeforeLateUpdate) {
    engine::Host host;
    float value = 0.f;
    auto* watcher = engine::CreateObject("w")->AddComponent<Watcher>();
    watcher->value = &value;
    Linear(value, 1.f, 1.f);
    host.StepFrames(2, kDt);
    // Update still sees the value of the frame before, while LateUpdate already sees this frame's.
    // The tween therefore moved between the two.
    EXPECT_EQ(watcher->inUpdate, (std::vector<float>{0.f, 0.125f}));
    EXPECT_EQ(watcher->inLateUpdate, (std::vector<float>{0.125f, 0.25f}));
}

TEST(Tween, RunsToItsEndAndCompletesOnce) {
    engine::Host host;
    float value = 2.f;
    int completed = 0;
    Tween t = Linear(value, 4.f, 0.5f).OnComplete([&] { ++completed; });
    host.Step(kDt);
    EXPECT_FLOAT_EQ(value, 2.5f);  // started from the value it found
    EXPECT_TRUE(t.IsActive());
    // Runs far past the 0.5 s duration, so that a second completion would be counted.
    host.StepFrames(10, kDt);
    EXPECT_EQ(value, 4.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    engine::Host host;
    float value = 0.f;
    Tween t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 1.f);
    EXPECT_EQ(t.GetEase(), Ease::OutQuad);
    host.StepFrames(4, kDt);
    // Halfway through, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(Tween, KilledTweenNeverCallsBack) {
    engine::Host host;
    float value = 0.f;
    int calls = 0;
    Tween t = Linear(value, 1.f, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    host.Step(kDt);
    // The first step already counted an update; from here on, any count comes from a callback
    // after the kill.
    calls = 0;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    host.StepFrames(10, kDt);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);  // stays where it stood
    t.Complete();                   // no effect once killed
    // Asking for completion must not revive the tween either: no callback runs and it stays
    // incomplete.
    t.Kill(true);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsComplete());
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndCallsBack) {
    engine::Host host;
    float value = 0.f;
    int completed = 0;
    Tween t = Linear(value, 1.f, 0.5f).OnComplete([&] { ++completed; });
    host.Step(kDt);
    t.Kill(true);
    // Checked before any further step: the jump to the end and the completion callback both happen
    // inside the Kill call.
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    host.StepFrames(5, kDt);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, CompleteBeforeTheFirstFrameReadsTheStartAndLandsOnTheEnd) {
    engine::Host host;
    auto* o = engine::CreateObject("o");
    o->transform().SetLocalScale(glm::vec3(2.f));
    int completed = 0;
    Tween t = Tweens::PunchScale(o->transform(), glm::vec3(1.f), 0.3f).OnComplete([&] { ++completed; });
    // A punch ends where it began, so completing it needs the start scale, which no step has read
    // yet. Without that read the scale could not come back to 2.
    t.Complete();
    EXPECT_EQ(o->transform().LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(completed, 1);
}

TEST(Tween, RewindGoesBackToTheStartPausedAndPlayResumes) {
    engine::Host host;
    float value = 0.f;
    Tween t = Linear(value, 1.f, 1.f).SetDelay(0.25f);
    host.StepFrames(4, kDt);  // 0.25 of delay, then 0.25 of tween
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Rewind();
    // The start value is written at once, without waiting for a step.
    EXPECT_EQ(value, 0.f);
    EXPECT_TRUE(t.IsActive());
    // Rewound but still active: the tween keeps its place and waits for Play, so the four steps
    // below change nothing.
    EXPECT_FALSE(t.IsPlaying());
    host.StepFrames(4, kDt);
    EXPECT_EQ(value, 0.f);
    t.Play();
    host.StepFrames(2, kDt);  // the delay runs again
    EXPECT_EQ(value, 0.f);
    // With the 0.25 s delay used up again, two more steps give 0.25 of the 1 s tween.
    host.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    engine::Host host;
    float value = 0.f;
    Linear(value, 1.f, 0.5f).SetDelay(0.25f);
    host.Step(kDt);
    value = 0.5f;  // changed during the delay
    // The first of these steps uses up the delay, the second moves the tween by 0.125 of 0.5 s.
    // From the changed start that is 0.5 + 0.5 * 0.25 = 0.625.
    host.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(value, 0.625f);
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    engine::Host host;
    engine::Time::SetTimeScale(0.f);
    float scaled = 0.f, unscaled = 0.f;
    Tween s = Linear(scaled, 1.f, 0.5f);
    Tween u = Linear(unscaled, 1.f, 0.5f).SetUpdate(true);
    host.StepFrames(2, kDt);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    host.StepFrames(2, kDt);
    EXPECT_FALSE(u.IsActive());
    EXPECT_TRUE(s.IsActive());
    engine::Time::SetTimeScale(0.5f);
    // At half speed the step counts as 0.0625 s, an eighth of the 0.5 s duration. The frames spent
    // at scale 0 left no time behind.
    host.Step(kDt);
    EXPECT_FLOAT_EQ(scaled, 0.125f);
}

TEST(Tween, TimeScaleTweenRunsOnRealTimeWhileTheGameStops) {
    engine::Host host;
    bool done = false;
    Tween t = Tweens::TimeScale(0.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Needed without a call to SetUpdate: on scaled time this tween would slow itself down as the
    // scale falls and would never get to 0.
    EXPECT_TRUE(t.IsUnscaled());
    host.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    host.StepFrames(2, kDt);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(done);
}

TEST(Tween, LoopsEndWhereTheirCountSays) {
    // Linear 0 → 10 over 1 s; value after `at` seconds. A yoyo loop is one direction.
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
        bool active;
    };
    // Yoyo at 1.25 s is a quarter into the backward loop: 10 - 2.5 = 7.5. At 11.25 s loop index 11
    // is odd, so it is again 7.5. Two yoyo loops end back at 0, whereas three restart loops end at
    // 10 and do not wrap to the start of a fourth.
    const Case cases[] = {
        {3, LoopType::Yoyo, 0.5f, 5.f, true},        {3, LoopType::Yoyo, 1.25f, 7.5f, true},
        {3, LoopType::Yoyo, 2.25f, 2.5f, true},      {3, LoopType::Yoyo, 3.f, 10.f, false},
        {2, LoopType::Yoyo, 2.f, 0.f, false},        {3, LoopType::Restart, 1.25f, 2.5f, true},
        {3, LoopType::Restart, 3.f, 10.f, false},    {-1, LoopType::Yoyo, 11.25f, 7.5f, true},
        {-1, LoopType::Restart, 10.25f, 2.5f, true},
    };
    for (const Case& c : cases) {
        engine::Host host;
        float value = 0.f;
        int completed = 0;
        Tween t = Linear(value, 10.f, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        // Each time is a multiple of 0.125, so the division is exact and the cast drops nothing:
        // 11.25 s is 90 steps.
        host.StepFrames(static_cast<int>(c.at / kDt), kDt);
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::Yoyo ? " yoyo @" : " restart @") << c.at);
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
    }
}

TEST(Tween, CompletingEndlessLoopsStopsAtTheEndOfTheRunningLoop) {
    engine::Host host;
    float value = 0.f;
    int completed = 0;
    Tween t = Linear(value, 10.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    host.StepFrames(10, kDt);  // 1.25 s: in the second, backward loop
    t.Complete();
    // An endless tween has no last loop, so the running one decides: going backward, it ends at 0
    // and not at 10.
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, DestroyedTargetStopsItsTweensSilently) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    int calls = 0;
    Tween ta = Tweens::Scale(a->transform(), 2.f, 1.f).OnComplete([&] { ++calls; });
    Tween tb =
        Tweens::LocalMove(b->transform(), glm::vec3(1.f), 1.f).SetDelay(0.5f).OnComplete([&] { ++calls; });
    host.Step(kDt);
    engine::Destroy(a);           // deferred to the end of the frame
    engine::DestroyImmediate(b);  // during its delay
    // Covers both ways to lose a target: one was marked in the frame before and goes at its end,
    // the other is already gone while its tween still waits out the delay.
    host.Step(kDt);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    // 2.5 s, beyond the delay and duration of either tween, so a late completion would be counted.
    host.StepFrames(20, kDt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ByTargetOperationsFindTheTweensOfATarget) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    Tween ta1 = Tweens::Scale(a->transform(), 2.f, 1.f);
    Tween ta2 = Tweens::LocalMoveX(a->transform(), 3.f, 1.f);
    Tween tb = Tweens::Scale(b->transform(), 2.f, 1.f);
    host.Step(kDt);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Returns how many tweens it completed: both on the first object, although they drive
    // different properties, and not the one on the second object.
    EXPECT_EQ(Tweens::Complete(a->transform()), 2);
    EXPECT_EQ(a->transform().LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(a->transform().LocalPosition().x, 3.f);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    EXPECT_TRUE(tb.IsActive());
    // The first object's tweens are done, so this count covers the second object's single tween.
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    EXPECT_FALSE(tb.IsActive());
}

TEST(Tween, PunchSwingsAroundItsStartAndEndsExactlyThere) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    // From many swings down to none, with full, half and no elasticity, because the bounds below
    // depend on both numbers.
    const Case cases[] = {{10, 1.f}, {1, 1.f}, {0, 0.f}, {3, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        engine::Host host;
        auto& t = engine::CreateObject("o")->transform();
        const glm::vec3 start(1.5f, 2.f, 0.5f);
        t.SetLocalScale(start);
        Tween punch = Tweens::PunchScale(t, glm::vec3(0.2f, 0.4f, 0.f), 0.5f, c.vibrato, c.elasticity);
        float highest = start.y, lowest = start.y;
        // 120 steps of 1/240 s make up the 0.5 s duration. Steps this fine sample the curve close
        // to its peaks, which the bounds on the highest value rely on.
        for (int i = 0; i < 120 && punch.IsActive(); ++i) {
            host.Step(1.f / 240.f);
            highest = std::max(highest, t.LocalScale().y);
            lowest = std::min(lowest, t.LocalScale().y);
            EXPECT_EQ(t.LocalScale().z, start.z);  // a zero axis never moves
        }
        EXPECT_FALSE(punch.IsActive());
        // Exact, not near: an error left by each punch would add up over repeated punches on the
        // same object.
        EXPECT_EQ(t.LocalScale(), start);
        EXPECT_GT(highest, start.y + 0.3f);  // close to the full kick
        // The y kick is 0.4, so no swing may go beyond it except by rounding.
        EXPECT_LE(highest, start.y + 0.4f + 1e-5f);
        // Elasticity decides whether the swing passes the start on the way back: at 0 it must stay
        // on the side of the kick, otherwise it has to dip below.
        if (c.elasticity == 0.f)
            EXPECT_GE(lowest, start.y - 1e-6f);
        else
            EXPECT_LT(lowest, start.y - 0.01f);
    }
}

TEST(Tween, PunchOffsetPeaksAtTheKickAndDecays) {
    const glm::vec3 punch(1.f);
    // vibrato 1: out to the kick, back by half of it, home.
    EXPECT_NEAR(engine::PunchOffset(punch, 1, 1.f, 1.f / 3.f).x, 1.f, 1e-5f);
    EXPECT_NEAR(engine::PunchOffset(punch, 1, 1.f, 2.f / 3.f).x, -0.5f, 1e-5f);
    EXPECT_EQ(engine::PunchOffset(punch, 1, 1.f, 1.f).x, 0.f);
    // The same moment as the -0.5 above, but without elasticity the backward swing shrinks to
    // nothing.
    EXPECT_NEAR(engine::PunchOffset(punch, 1, 0.f, 2.f / 3.f).x, 0.f, 1e-6f);
}

TEST(Tween, PunchLoopsRepeatTheKick) {
    engine::Host host;
    auto& t = engine::CreateObject("o")->transform();
    // With vibrato 0 and elasticity 0 there is a single kick out and back, which peaks halfway.
    // The linear ease keeps that peak at half the time, 0.25 s, where the scale is 1 + 1 = 2.
    Tween punch = Tweens::PunchScale(t, glm::vec3(1.f), 0.5f, 0, 0.f).SetLoops(2).SetEase(Ease::Linear);
    host.StepFrames(2, kDt);  // the peak of the first kick
    EXPECT_NEAR(t.LocalScale().x, 2.f, 1e-5f);
    host.StepFrames(4, kDt);  // the peak of the second
    EXPECT_NEAR(t.LocalScale().x, 2.f, 1e-5f);
    // The full 1 s of two loops has passed, and the scale is back at its start.
    host.StepFrames(2, kDt);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(punch.IsActive());
}

TEST(Tween, TweenStartedFromACompletionCallbackMovesFromTheNextFrame) {
    engine::Host host;
    float a = 0.f, b = 0.f;
    Tween second;
    // Lasts exactly one step, so the second tween is created while the host is still stepping this
    // frame.
    Linear(a, 1.f, 0.125f).OnComplete([&] { second = Linear(b, 1.f, 0.5f); });
    host.Step(kDt);
    EXPECT_EQ(a, 1.f);
    EXPECT_TRUE(second.IsActive());
    // Had the new tween been stepped in the frame that created it, this would already be 0.25.
    EXPECT_EQ(b, 0.f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST(Tween, ReplacingTheHandleFromItsOwnCallbackIsSafe) {
    engine::Host host;
    float value = 0.f;
    Tween t;
    int restarts = 0;
    std::function<void()> again = [&] {
        // Assigning to the handle lets go of the tween whose callback is running at that moment.
        // The function captures itself by reference so that it can pass itself on to the next
        // tween.
        if (++restarts < 3) t = Linear(value, 1.f, 0.125f).OnComplete(again);
    };
    t = Linear(value, 1.f, 0.125f).OnComplete(again);
    // One completion per step for three steps. The third starts nothing new, and the two spare
    // steps would show a fourth.
    host.StepFrames(5, kDt);
    EXPECT_EQ(restarts, 3);
}

// The manager steps the tweens it holds while callbacks grow its list and drop every handle.
TEST(Tween, CallbacksThatStartManyTweensAndDropHandlesMidFrameAreSafe) {
    engine::Host host;
    std::vector<float> values(64, 0.f);
    std::vector<Tween> handles;
    float first = 0.f, last = 0.f;
    handles.push_back(Linear(first, 1.f, 0.125f).OnComplete([&] {
        handles.clear();  // the running tween's handle goes too
        // The 64 new tweens join the list while it is being stepped, and the KillAll that follows
        // ends them together with the one still waiting for its turn.
        for (float& v : values) handles.push_back(Linear(v, 1.f, 0.5f));
        Tweens::KillAll();
    }));
    handles.push_back(Linear(last, 1.f, 0.125f));
    host.Step(kDt);
    EXPECT_EQ(first, 1.f);
    EXPECT_EQ(last, 0.f) << "killed before its step";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Further frames must not bring back any tween that was started and killed inside the
    // callback.
    host.StepFrames(3, kDt);
    EXPECT_EQ(values.front(), 0.f);
}

// The handle is declared outside the inner scope, so it outlives the host that ran its tween.
TEST(Tween, HandlesReadInactiveOnceTheirHostIsGone) {
    Tween t;
    {
        engine::Host host;
        float value = 0.f;
        t = Tweens::Value(0.f, 1.f, 1.f, [&value](float v) { value = v; });
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // harmless
    // A new host starts with no tweens, so nothing carries over from the one before.
    engine::Host next;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ValueTweenHandsEveryStepToItsCallback) {
    engine::Host host;
    std::vector<glm::vec2> seen;
    Tweens::Value(glm::vec2(0.f), glm::vec2(2.f, 4.f), 0.25f, [&](const glm::vec2& v) {
        seen.push_back(v);
    }).SetEase(Ease::Linear);
    host.StepFrames(3, kDt);
    // Two entries for three steps: the start value is not handed over, the end value arrives
    // exactly, and nothing follows once the tween is done.
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{1.f, 2.f}, {2.f, 4.f}}));
}
