/*
 * Checks that tweens behave the same however the manager stores and steps them. The first tests
 * kill tweens, destroy targets and start new tweens from inside callbacks, then look at the
 * handles and at the neighbouring values. The next ones run two equal tweens side by side, one of
 * them with an empty update callback so that it steps itself, and demand equal values on every
 * frame. The last one needs no host: it compares the clock's loop split and progress with formulas
 * written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// The manager keeps the step state of the tweens it drives in its own storage and moves it as
// tweens leave: handles, callbacks and targets must not notice.

namespace {
constexpr float kDt = 0.125f;

// The lambdas hold a reference to the caller's variable, so it must stay at the same address for
// as long as the tween may step.
Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}
}  // namespace

TEST(TweenStorage, ATweenKilledFromItsOwnCallbacksStopsThereAndTheOthersGoOn) {
    engine::Host host;
    float fromSetter = 0.f, fromUpdate = 0.f, other = 0.f;
    int setterCalls = 0, updates = 0, completions = 0;
    // Declared before it is assigned so that the setter can capture the handle by reference. This
    // works because the setter first runs in a host step, when the handle already names its tween.
    Tween bySetter;
    bySetter = Tweens::Value(0.f, 1.f, 1.f, [&](float v) {
                   fromSetter = v;
                   // The second call comes at 0.25 s with v = 0.25. Killing here means the tween
                   // ends while its own setter is still running, and the remaining four steps must
                   // not call it again.
                   if (++setterCalls == 2) bySetter.Kill();
               }).SetEase(Ease::Linear);
    Tween byUpdate;
    byUpdate = Linear(fromUpdate, 1.f, 1.f)
                   .OnUpdate([&] {
                       // The same kill, but from the update callback, which runs after the value
                       // is written: the variable therefore keeps 0.25, the value of the second
                       // step.
                       if (++updates == 2) byUpdate.Kill();
                   })
                   .OnComplete([&] { ++completions; });
    Tween rest = Linear(other, 1.f, 1.f);
    host.StepFrames(6, kDt);
    EXPECT_EQ(setterCalls, 2);
    EXPECT_FLOAT_EQ(fromSetter, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(fromUpdate, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(bySetter.IsActive());
    EXPECT_FALSE(byUpdate.IsActive());
    // A killed tween is neither active nor complete, so a caller can tell a kill from a finished
    // run.
    EXPECT_FALSE(byUpdate.IsComplete());
    // Six steps of 0.125 s: the neighbour missed none of them while the two tweens before it left.
    EXPECT_FLOAT_EQ(other, 0.75f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenStorage, ATargetDestroyedInTheMiddleOfAFrameIsNeverWrittenAgain) {
    engine::Host host;
    std::vector<engine::SceneObject*> objects;
    std::vector<Tween> tweens;
    float trigger = 0.f;
    // The first tween's completion destroys every target at once, before their steps this frame.
    tweens.push_back(Linear(trigger, 1.f, 0.25f).OnComplete([&] {
        // The list is captured by reference and filled after this callback is made. It runs in the
        // second step, at 0.25 s, when all four objects are in the list.
        for (engine::SceneObject* o : objects) engine::DestroyImmediate(o);
    }));
    for (int i = 0; i < 4; ++i) {
        objects.push_back(engine::CreateObject("o"));
        engine::Transform& t = objects.back()->transform();
        // Alternates two kinds of tween, so that both a plain scale and a punch lose their target
        // mid-frame.
        tweens.push_back(i % 2 ? Tweens::PunchScale(t, glm::vec3(1.f), 1.f) : Tweens::Scale(t, 3.f, 1.f));
    }
    host.Step(kDt);
    EXPECT_TRUE(tweens[1].IsActive());
    host.StepFrames(3, kDt);  // memory checkers catch any write to a freed transform
    // Starts at 1 because entry 0 is the trigger, which completes normally.
    for (std::size_t i = 1; i < tweens.size(); ++i) {
        EXPECT_FALSE(tweens[i].IsActive());
        EXPECT_FALSE(tweens[i].IsComplete());
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenStorage, HandlesFollowTheirTweenAsStorageIsReused) {
    engine::Host host;
    float done = 0.f, moved = 0.f;
    Tween finished = Linear(done, 1.f, kDt);
    Tween later = Linear(moved, 1.f, 1.f);
    host.Step(kDt);  // the first leaves the storage, the second moves into its place
    EXPECT_TRUE(finished.IsComplete());
    // Sized once and never grown: each tween below keeps a reference to its element, and a
    // reallocation would leave those references dangling.
    std::vector<float> values(600, 0.f);
    std::vector<Tween> fresh;
    for (float& v : values) fresh.push_back(Linear(v, 1.f, 1.f));
    // The old handle acts on nothing, whatever now sits where its tween was.
    finished.Kill();
    finished.Pause();
    finished.Complete();
    // The handle still reports how its tween ended, although the tween has left the storage.
    EXPECT_TRUE(finished.IsComplete());
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(done, 1.f);
    later.Pause();
    host.Step(kDt);
    // Still the value of the first step, since the pause came before this one.
    EXPECT_FLOAT_EQ(moved, 0.125f);
    EXPECT_FLOAT_EQ(values.front(), 0.125f);
    EXPECT_FLOAT_EQ(values.back(), 0.125f);
    // The 600 new tweens plus the paused one, which still counts as active.
    EXPECT_EQ(Tweens::ActiveCount(), 601);
    later.Play();
    // Takes one tween out of the middle. Its value must stop at 0.125 while element 301 goes on to
    // 0.25, so a mix-up between a removed slot and its neighbours would show here.
    fresh[300].Kill();
    host.Step(kDt);
    // Continues from 0.125: the step spent paused added no time.
    EXPECT_FLOAT_EQ(moved, 0.25f);
    EXPECT_FLOAT_EQ(values[300], 0.125f);
    EXPECT_FLOAT_EQ(values[301], 0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 600);
}

TEST(TweenStorage, CallbacksThatStartMoreTweensThanAChunkKeepTheirOwnStateReadable) {
    engine::Host host;
    float a = 0.f, b = 0.f;
    std::vector<float> values(1000, 0.f);
    Tween first = Linear(a, 1.f, 0.25f).OnUpdate([&] {
        // The first element doubles as a flag. It is 0 on the first update, which starts the 1000
        // tweens, and -1 afterwards; the checks below therefore read element 1.
        if (values.front() == 0.f)
            for (float& v : values) Linear(v, 1.f, 1.f);
        values.front() = -1.f;  // once
    });
    Tween second = Linear(b, 1.f, 0.25f);
    host.Step(kDt);
    // Both reach 0.5 in the step that added 1000 tweens: one started them from its own callback,
    // the other was still waiting for its turn.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(values[1], 0.f);  // started this frame: moves from the next one
    host.Step(kDt);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FLOAT_EQ(values[1], 0.125f);
    // The two quarter-second tweens have completed, which leaves the 1000 started by the callback.
    EXPECT_EQ(Tweens::ActiveCount(), 1000);
}

// The manager steps most tweens in place; a tween with an update callback steps itself. Both must
// land on the same values bit for bit, loops, yoyo, delays and a delay dropped while waiting included.
TEST(TweenStorage, InPlaceStepsMatchTheTweensOwnStepsBitForBit) {
    struct Case {
        int loops;
        LoopType type;
        Ease ease;
        float duration, delay;
        int dropDelayAt;  // frame at which the delay is set to 0, or -1
    };
    // The 300 frames below cover 5 s, so every counted case ends within the run: five loops of
    // 0.41 s take 2.05 s, and three of 0.5 s after a 0.3 s delay take 1.8 s. The last case drops
    // its 0.5 s delay at frame 12, after about 0.2 s of waiting.
    const Case cases[] = {
        {-1, LoopType::Yoyo, Ease::OutQuad, 0.37f, 0.f, -1},
        {-1, LoopType::Restart, Ease::InOutSine, 0.29f, 0.f, -1},
        {5, LoopType::Yoyo, Ease::OutBack, 0.41f, 0.f, -1},
        {3, LoopType::Restart, Ease::Linear, 0.5f, 0.3f, -1},
        {-1, LoopType::Yoyo, Ease::OutBounce, 0.23f, 0.7f, -1},
        {4, LoopType::Yoyo, Ease::InCubic, 0.33f, 0.5f, 12},
    };
    for (const Case& c : cases) {
        engine::Host host;
        engine::Transform& inPlace = engine::CreateObject("a")->transform();
        engine::Transform& own = engine::CreateObject("b")->transform();
        Tween a = Tweens::Scale(inPlace, 3.f, c.duration)
                      .SetLoops(c.loops, c.type)
                      .SetEase(c.ease)
                      .SetDelay(c.delay);
        // Equal to the first tween but for the empty callback. Any other difference in the
        // settings would make the comparison meaningless.
        Tween b = Tweens::Scale(own, 3.f, c.duration)
                      .SetLoops(c.loops, c.type)
                      .SetEase(c.ease)
                      .SetDelay(c.delay)
                      .OnUpdate([] {});
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == c.dropDelayAt) {
                a.SetDelay(0.f);
                b.SetDelay(0.f);
            }
            host.Step(1.f / 60.f);
            // Compared for equality, not closeness: 1/60 is not exact in binary, so a different
            // order of arithmetic in either path could show up as a last-digit difference.
            ASSERT_EQ(inPlace.LocalScale().x, own.LocalScale().x)
                << "loops " << c.loops << " frame " << frame;
            // Both must also end on the same frame, which equal values alone would not prove once
            // the tween rests at its end.
            ASSERT_EQ(a.IsActive(), b.IsActive()) << "loops " << c.loops << " frame " << frame;
            ASSERT_EQ(a.Elapsed(), b.Elapsed()) << "loops " << c.loops << " frame " << frame;
        }
    }
}

// The same for every transform property a tween can write in place, on scaled and real time, on a
// transform below a moved, turned and scaled parent, with endless and counted loops.
TEST(TweenStorage, EveryTransformPropertyStepsInPlaceAsTheTweenStepsItself) {
    using Make = Tween (*)(engine::Transform&);
    const Make makes[] = {
        [](engine::Transform& t) { return Tweens::Scale(t, glm::vec3(2.f, 0.5f, 3.f), 0.31f); },
        [](engine::Transform& t) { return Tweens::LocalMove(t, glm::vec3(1.f, -2.f, 0.5f), 0.29f); },
        [](engine::Transform& t) { return Tweens::Move(t, glm::vec3(4.f, 1.f, -1.f), 0.43f); },
        [](engine::Transform& t) { return Tweens::LocalMoveX(t, 3.f, 0.21f); },
        [](engine::Transform& t) { return Tweens::LocalMoveY(t, -1.f, 0.33f); },
        [](engine::Transform& t) { return Tweens::LocalMoveZ(t, 7.f, 0.17f); },
        [](engine::Transform& t) { return Tweens::LocalRotate(t, glm::vec3(10.f, 80.f, -30.f), 0.37f); },
        [](engine::Transform& t) { return Tweens::Rotate(t, glm::vec3(0.f, 170.f, 20.f), 0.41f); },
        [](engine::Transform& t) { return Tweens::PunchScale(t, glm::vec3(0.3f), 0.5f); },
    };
    struct Timing {
        int loops;
        LoopType type;
        Ease ease;
        bool unscaled;
    };
    const Timing timings[] = {
        {-1, LoopType::Yoyo, Ease::OutQuad, false},
        {3, LoopType::Restart, Ease::InOutBack, true},
        {2, LoopType::Yoyo, Ease::OutElastic, false},
    };
    for (std::size_t m = 0; m < std::size(makes); ++m) {
        for (const Timing& timing : timings) {
            engine::Host host;
            // Away from 1, so that scaled and real time differ and a step that picks the wrong one
            // gives other values.
            engine::Time::SetTimeScale(0.7f);
            engine::Transform& parent = engine::CreateObject("p")->transform();
            parent.SetLocalPosition({1.f, 2.f, 3.f});
            parent.SetLocalRotation(glm::angleAxis(0.6f, glm::normalize(glm::vec3(1.f, 2.f, 0.f))));
            // Uneven scale on a turned parent: the world-space moves and rotations have to be
            // converted through it before they can be written as local values.
            parent.SetLocalScale({2.f, 1.f, 0.5f});
            engine::Transform& inPlace = engine::CreateObject("a", &parent.sceneObject())->transform();
            engine::Transform& own = engine::CreateObject("b", &parent.sceneObject())->transform();
            for (engine::Transform* t : {&inPlace, &own}) {
                // Both children get the same start, with different numbers on each axis so that
                // swapped axes cannot go unnoticed.
                t->SetLocalPosition({0.5f, -1.f, 2.f});
                t->SetLocalScale({1.f, 1.5f, 0.75f});
            }
            Tween a = makes[m](inPlace)
                          .SetLoops(timing.loops, timing.type)
                          .SetEase(timing.ease)
                          .SetUpdate(timing.unscaled);
            Tween b = makes[m](own)
                          .SetLoops(timing.loops, timing.type)
                          .SetEase(timing.ease)
                          .SetUpdate(timing.unscaled)
                          .OnUpdate([] {});
            // 2.5 s of real time, or 1.75 s at scale 0.7. The longest counted runs take 1.5 s real
            // (three punches of 0.5 s) and 1 s scaled (two), so those tweens also end inside the
            // loop.
            for (int frame = 0; frame < 150; ++frame) {
                host.Step(1.f / 60.f);
                // Takes position, scale and rotation together, so a tween that disturbs a property
                // it should leave alone fails as well.
                const auto bits = [](const engine::Transform& t) {
                    const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
                    const glm::quat r = t.LocalRotation();
                    return std::vector<float>{p.x, p.y, p.z, s.x, s.y, s.z, r.x, r.y, r.z, r.w};
                };
                ASSERT_EQ(bits(inPlace), bits(own))
                    << "tween " << m << " loops " << timing.loops << " frame " << frame;
                ASSERT_EQ(a.IsActive(), b.IsActive()) << "tween " << m << " frame " << frame;
                ASSERT_EQ(a.Elapsed(), b.Elapsed()) << "tween " << m << " frame " << frame;
            }
            engine::Time::SetTimeScale(1.f);
        }
    }
}

// The loop split takes the floor by truncation where the two agree: it must give what floor gives.
TEST(TweenStorage, LoopSplitAndProgressMatchTheirPlainFormulas) {
    // Covers both zeros, a tiny value, and sizes where doubles no longer hold fractions (from 2^52
    // on). The largest gives an index of about 6.2e18, which still fits a long long.
    std::vector<double> positions = {0.0,  -0.0, 1e-300,    0.1,    0.37,  0.74,
                                     1.11, 3.7,  1e6 + 0.5, 0x1p52, 0x1p61};
    for (int i = 1; i < 2000; ++i) {  // on loop boundaries and a step either side
        // At a boundary the rounded division may land on either side of the whole number, so the
        // neighbouring doubles are the hardest inputs for a truncating floor.
        const double at = 0.37 * i;
        positions.insert(positions.end(), {std::nextafter(at, 0.0), at, std::nextafter(at, 1e9)});
    }
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        engine::TweenClock c;
        c.duration = 0.37;
        c.loops = -1;
        c.loopType = type;
        for (double pos : positions) {
            long long loop;
            double loopTime;
            engine::TweenSplit(c, pos, loop, loopTime);
            const double index = std::floor(pos / c.duration);
            ASSERT_EQ(loop, static_cast<long long>(index)) << pos;
            // Rounding can leave the remainder slightly below 0 or above the duration; the clamp
            // keeps it within one loop.
            const double plainTime = std::clamp(pos - index * c.duration, 0.0, c.duration);
            // Checked apart because -0.0 == 0.0 holds, so the equality below would miss a wrong
            // sign.
            ASSERT_EQ(std::signbit(loopTime), std::signbit(plainTime)) << pos;
            ASSERT_EQ(loopTime, plainTime) << pos;
            float p = static_cast<float>(plainTime / c.duration);
            p = std::clamp(p, 0.f, 1.f);
            // Odd yoyo loops run backward: a quarter of the way into loop 1 the progress is 0.75.
            const float plain = type == LoopType::Restart || loop % 2 == 0 ? p : 1.f - p;
            ASSERT_EQ(engine::TweenProgress(c, loop, loopTime), plain) << pos;
        }
    }
}
