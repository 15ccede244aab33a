#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tween;
using engine::Tweens;

// The manager keeps the step state of the tweens it drives in its own storage and moves it as
// tweens leave: handles, callbacks and targets must not notice.

namespace {
constexpr float kDt = 0.125f;

Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}
}  // namespace

TEST(TweenStorage, ATweenKilledFromItsOwnCallbacksStopsThereAndTheOthersGoOn) {
    engine::Host host;
    float fromSetter = 0.f, fromUpdate = 0.f, other = 0.f;
    int setterCalls = 0, updates = 0, completions = 0;
    Tween bySetter;
    bySetter = Tweens::Value(0.f, 1.f, 1.f, [&](float v) {
                   fromSetter = v;
                   if (++setterCalls == 2) bySetter.Kill();
               }).SetEase(Ease::Linear);
    Tween byUpdate;
    byUpdate = Linear(fromUpdate, 1.f, 1.f)
                   .OnUpdate([&] {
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
    EXPECT_FALSE(byUpdate.IsComplete());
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
        for (engine::SceneObject* o : objects) engine::DestroyImmediate(o);
    }));
    for (int i = 0; i < 4; ++i) {
        objects.push_back(engine::CreateObject("o"));
        engine::Transform& t = objects.back()->transform();
        tweens.push_back(i % 2 ? Tweens::PunchScale(t, glm::vec3(1.f), 1.f) : Tweens::Scale(t, 3.f, 1.f));
    }
    host.Step(kDt);
    EXPECT_TRUE(tweens[1].IsActive());
    host.StepFrames(3, kDt);  // memory checkers catch any write to a freed transform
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
    std::vector<float> values(600, 0.f);
    std::vector<Tween> fresh;
    for (float& v : values) fresh.push_back(Linear(v, 1.f, 1.f));
    // The old handle acts on nothing, whatever now sits where its tween was.
    finished.Kill();
    finished.Pause();
    finished.Complete();
    EXPECT_TRUE(finished.IsComplete());
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(done, 1.f);
    later.Pause();
    host.Step(kDt);
    EXPECT_FLOAT_EQ(moved, 0.125f);
    EXPECT_FLOAT_EQ(values.front(), 0.125f);
    EXPECT_FLOAT_EQ(values.back(), 0.125f);
    EXPECT_EQ(Tweens::ActiveCount(), 601);
    later.Play();
    fresh[300].Kill();
    host.Step(kDt);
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
        if (values.front() == 0.f)
            for (float& v : values) Linear(v, 1.f, 1.f);
        values.front() = -1.f;  // once
    });
    Tween second = Linear(b, 1.f, 0.25f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(values[1], 0.f);  // started this frame: moves from the next one
    host.Step(kDt);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FLOAT_EQ(values[1], 0.125f);
    EXPECT_EQ(Tweens::ActiveCount(), 1000);
}
