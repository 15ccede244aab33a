/*
 * Builds tween sequences, steps a Host in fixed frames and checks what happened in which frame. A
 * Recorder supplies items and callbacks that write their name and the clock into a log, which is
 * compared as a whole, so order counts as well as time. Other tests let tweens drive a plain
 * variable or a transform and read its value after a given number of frames. They cover placing,
 * loops, delays, killing, rewinding, nesting and refused changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

namespace {

constexpr float kDt = 0.125f;

// Writes "name+@t" when a tween first moves and "name@t" when it (or a callback) completes, t being
// the frame's scaled clock.
struct Recorder {
    std::vector<std::string> log;
    // Adding 0.5 before the cast rounds to the nearest millisecond, since the cast alone cuts off
    // the fraction.
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(static_cast<int>(engine::Time::Now() * 1000.0 + 0.5)));
    }
    // The tween ignores its value; the first call of the setter is what marks the start. The flag
    // is shared so that copies of the lambda see the same one, and it is never reset, so a looping
    // item logs its "+" once but its completion in every loop. The lambdas hold this, so the
    // recorder must stay in place while its tweens can run.
    Tween Item(const std::string& name, float duration) {
        auto started = std::make_shared<bool>(false);
        return Tweens::Value(0.f, 1.f, duration,
                             [this, name, started](float) {
                                 if (!*started) Mark(name + "+");
                                 *started = true;
                             })
            .OnComplete([this, name] { Mark(name); });
    }
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { Mark(name); };
    }
};

}  // namespace

TEST(TweenSequence, PlacesItemsOnItsTimeline) {
    // Times in ms at kDt = 125 ms frames; an item starts in the frame the playhead reaches its slot.
    struct Case {
        const char* name;
        std::function<void(Sequence&, Recorder&)> build;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"append runs one after the other",
         [](Sequence& s, Recorder& r) { s.Append(r.Item("a", 0.25f)).Append(r.Item("b", 0.25f)); },
         {"a+@125", "a@250", "b+@250", "b@500", "seq@500"}},
        {"join starts with the item added last",
         [](Sequence& s, Recorder& r) {
             // a takes 0 to 0.25 and b 0.25 to 0.75. c shares the start of b and ends at 0.5, so
             // the sequence still ends with b.
             s.Append(r.Item("a", 0.25f)).Append(r.Item("b", 0.5f)).Join(r.Item("c", 0.25f));
         },
         {"a+@125", "a@250", "b+@250", "c+@250", "c@500", "b@750", "seq@750"}},
        {"insert places at a time and append follows the end",
         [](Sequence& s, Recorder& r) {
             // i ends at 0.5, which is where a is appended. Inserting z at 0 afterwards leaves
             // that end alone.
             s.Insert(0.25f, r.Item("i", 0.25f)).Append(r.Item("a", 0.125f)).Insert(0.f, r.Item("z", 0.125f));
         },
         {"z+@125", "z@125", "i+@250", "i@500", "a+@500", "a@625", "seq@625"}},
        {"intervals and callbacks",
         [](Sequence& s, Recorder& r) {
             // "start" sits at time 0 and fires in the first frame. At 500 the order is fixed too:
             // the item completes, then the callback appended after it, then the sequence.
             s.AppendCallback(r.Callback("start"))
                 .AppendInterval(0.25f)
                 .AppendCallback(r.Callback("mid"))
                 .Append(r.Item("a", 0.25f))
                 .InsertCallback(0.375f, r.Callback("inside"))
                 .AppendCallback(r.Callback("end"));
         },
         {"start@125", "mid@250", "a+@250", "inside@375", "a@500", "end@500", "seq@500"}},
        {"prepend shifts everything",
         [](Sequence& s, Recorder& r) {
             // The interval moves a from 0 to 0.25, and prepending p moves it by another 0.125, so
             // it runs from 0.375 to 0.625.
             s.Append(r.Item("a", 0.25f)).PrependInterval(0.25f).Prepend(r.Item("p", 0.125f));
         },
         {"p+@125", "p@125", "a+@375", "a@625", "seq@625"}},
        {"a delayed item waits inside its slot; the sequence's delay comes first",
         [](Sequence& s, Recorder& r) {
             // The item's delay makes its slot longer: a moves from 0.25 + 0.125 = 0.375 to 0.625,
             // and only then does b begin.
             s.SetDelay(0.25f).Append(r.Item("a", 0.25f).SetDelay(0.125f)).Append(r.Item("b", 0.125f));
         },
         {"a+@375", "a@625", "b+@625", "b@750", "seq@750"}},
        {"restart loops replay items and callbacks",
         [](Sequence& s, Recorder& r) {
             s.Append(r.Item("a", 0.25f)).AppendCallback(r.Callback("cb")).SetLoops(2, LoopType::Restart);
         },
         {"a+@125", "a@250", "cb@250", "a@500", "cb@500", "seq@500"}},
        {"yoyo runs back through the callbacks once per pass",
         [](Sequence& s, Recorder& r) {
             // Passes of 0.25 s go forward, back and forward. On the way back cb1 is met at 375
             // and cb0 at 500. That turning point belongs to both passes, yet cb0 fires there only
             // once.
             s.AppendCallback(r.Callback("cb0"))
                 .AppendInterval(0.25f)
                 .InsertCallback(0.125f, r.Callback("cb1"))
                 .SetLoops(3, LoopType::Yoyo);
         },
         {"cb0@125", "cb1@125", "cb1@375", "cb0@500", "cb1@625", "seq@750"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own host, so its times count from zero.
        engine::Host host;
        Recorder r;
        Sequence s = Tweens::NewSequence();
        c.build(s, r);
        s.OnComplete(r.Callback("seq"));
        // 12 frames are 1.5 s, twice the longest timeline here, so anything firing after the end
        // would show up in the log.
        host.StepFrames(12, kDt);
        EXPECT_EQ(r.log, c.expected);
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    }
}

TEST(TweenSequence, DrivesValuesInOrderOnOneTarget) {
    engine::Host host;
    auto& t = engine::CreateObject("o")->transform();
    t.SetLocalScale(glm::vec3(0.f));
    Sequence s = Tweens::NewSequence();
    // Both tweens are created while the scale is 0. The second has to read its start value when
    // its slot begins; read at creation, it would run from 0 to 0.
    s.Append(Tweens::Scale(t, 1.f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 0.f, 0.25f).SetEase(Ease::Linear));
    host.Step(kDt);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.5f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.5f);  // the second tween starts from where the first ended
    host.Step(kDt);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequence, YoyoLoopOfThreeEndsAtTheEndAndTwoAtTheStart) {
    for (int loops : {3, 2}) {
        engine::Host host;
        float value = 0.f;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.f, 0.25f)
                     .SetEase(Ease::Linear))
            .SetLoops(loops, LoopType::Yoyo);
        // 0.375 s is one pass of 0.25 s and half of the way back. An odd number of passes finishes
        // at 10, an even one back at 0.
        host.StepFrames(3, kDt);
        EXPECT_FLOAT_EQ(value, 5.f);  // on the way back
        host.StepFrames(10, kDt);
        EXPECT_EQ(value, loops == 3 ? 10.f : 0.f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST(TweenSequence, RestartLoopsResetEachItemToItsStart) {
    engine::Host host;
    float value = 0.f;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 4.f, 0.25f)
                 .SetEase(Ease::Linear))
        .SetLoops(-1);
    host.StepFrames(3, kDt);  // one loop and a half
    EXPECT_FLOAT_EQ(value, 2.f);
    // 0.625 s is two and a half loops, so the value is in the middle of its way from 0 to 4 once
    // more.
    host.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(value, 2.f);
    EXPECT_TRUE(s.IsActive());
}

TEST(TweenSequence, HoldsAValueSetBeforeItsDelayedItemsStart) {
    // A flash: the value is set at once and a joined tween brings it back after the delay.
    engine::Host host;
    float fill = 0.f;
    Sequence s = Tweens::NewSequence();
    fill = 1.f;
    s.Join(Tweens::To([&] { return fill; }, [&](const float& v) { fill = v; }, 0.f, 0.25f)
               .SetEase(Ease::Linear));
    s.SetDelay(0.125f);
    // The first frame is used up by the delay. The tween must not write its start value during it,
    // nor hold the 0 that fill had before it was set to 1.
    host.Step(kDt);
    EXPECT_EQ(fill, 1.f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(fill, 0.5f);
    host.Step(kDt);
    EXPECT_EQ(fill, 0.f);
}

TEST(TweenSequence, KillStopsEveryItemWithoutCallbacks) {
    engine::Host host;
    Recorder r;
    Sequence s = Tweens::NewSequence();
    Tween a = r.Item("a", 0.25f);
    s.Append(a).AppendCallback(r.Callback("cb")).OnComplete(r.Callback("seq"));
    host.Step(kDt);
    // Killed at 0.125, halfway through a: its completion, the callback at 0.25 and the sequence's
    // own completion are all left out of the log.
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    host.StepFrames(5, kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a+@125"}));
}

TEST(TweenSequence, KillingAnItemOrItsTargetLetsTheRestPlay) {
    engine::Host host;
    auto* o = engine::CreateObject("o");
    Recorder r;
    float value = 0.f;
    Sequence s = Tweens::NewSequence();
    Tween a = r.Item("a", 0.25f);
    s.Append(a)
        .Join(Tweens::Scale(o->transform(), 3.f, 0.25f))
        .Join(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 0.25f))
        .OnComplete(r.Callback("seq"));
    a.Kill();
    // Killing by target returns how many tweens it stopped, here just the scale tween. With a
    // killed before the first frame, not even its start is logged.
    EXPECT_EQ(Tweens::Kill(o->transform()), 1);
    // The remaining item still completes, and the sequence ends at its usual 0.25 s.
    host.StepFrames(3, kDt);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(o->transform().LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(r.log, (std::vector<std::string>{"seq@250"}));
}

TEST(TweenSequence, CompleteAndRewind) {
    engine::Host host;
    auto& t = engine::CreateObject("o")->transform();
    Recorder r;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 2.f, 0.25f))
        .AppendCallback(r.Callback("cb"))
        .Append(Tweens::LocalMoveY(t, 3.f, 0.25f));
    // At 0.375 s the x move is done, the callback has fired once and the y move is halfway. Rewind
    // undoes both moves without logging the callback.
    host.StepFrames(3, kDt);
    s.Rewind();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.f));
    EXPECT_TRUE(s.IsActive());
    host.StepFrames(3, kDt);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.f));  // rewound sequences wait for Play
    s.Complete();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(2.f, 3.f, 0.f));
    EXPECT_EQ(r.log.size(), 2u);  // the callback ran again on the way to the end
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequence, RefusesChangesItCannotHonour) {
    engine::Host host;
    float value = 0.f;
    auto make = [&] {
        return Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 1.f);
    };
    Sequence s = Tweens::NewSequence();
    Tween inner = make();
    s.Append(inner);
    Tween endless = make().SetLoops(-1);
    s.Append(endless);  // endless loops have no end to append after
    s.Append(inner);    // already placed
    inner.SetLoops(3);  // would move everything after it
    // The first frame starts the sequence, and from then on nothing more can be appended.
    host.Step(kDt);
    Tween late = make();
    s.Append(late);     // the sequence has started
    s.Append(Tween{});  // nothing to add
    // One error for each of the five refusals. The duration of 1 shows that none took effect, as
    // three loops of inner would have made it longer.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 5);
    EXPECT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(endless.IsActive());  // refused tweens keep running on their own
    EXPECT_TRUE(late.IsActive());
}

TEST(TweenSequence, NestedSequencesPlayInTheirSlot) {
    engine::Host host;
    Recorder r;
    Sequence inner = Tweens::NewSequence();
    inner.Append(r.Item("a", 0.125f)).AppendCallback(r.Callback("innerEnd"));
    Sequence outer = Tweens::NewSequence();
    // inner fills the slot from 0.125 to 0.25 and b the one from 0.25 to 0.375. Run on its own
    // clock from its creation, inner would already have finished a at 125.
    outer.AppendInterval(0.125f).Append(inner).Append(r.Item("b", 0.125f)).OnComplete(r.Callback("outer"));
    host.StepFrames(4, kDt);
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"a+@125", "a@250", "innerEnd@250", "b+@250", "b@375", "outer@375"}));
}

TEST(TweenSequence, UnscaledSequenceDrivesItsItemsOnRealTime) {
    engine::Host host;
    engine::Time::SetTimeScale(0.f);
    float value = 0.f;
    Sequence s = Tweens::NewSequence();
    // Setting this on the sequence is enough for its items. With the time scale at 0, an item left
    // on scaled time would never get past 0.
    s.Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 0.25f))
        .SetUpdate(true);
    host.StepFrames(2, kDt);
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(s.IsActive());
}
