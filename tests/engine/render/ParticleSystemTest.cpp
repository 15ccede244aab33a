/*
 * Checks when a particle system counts as playing, alive or finished, and what its stop action
 * then does to its object. Time moves only through StepFrames, mostly at 60 frames a second, so
 * the frame counts are chosen to fall clearly before or after a moment of interest. A system ends
 * in two steps: emission stops first, then the last particles die.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {

// With a duration of 1 s and a lifetime of 0.5 s, a system that does not loop is finished after
// 1.5 s.
engine::ParticleSystem* MakeSystem(engine::ParticleStopAction action, bool loop = true) {
    auto* ps = engine::CreateObject("Fx")->AddComponent<engine::ParticleSystem>();
    ps->stopAction = action;
    ps->loop = loop;
    ps->duration = 1.f;
    ps->startLifetime = 0.5f;
    ps->Play();
    return ps;
}

}  // namespace

TEST(ParticleSystem, DestroyActionRemovesTheObjectOnceStoppedParticlesDie) {
    engine::Host host;
    auto* ps = MakeSystem(engine::ParticleStopAction::Destroy);
    // A Ref turns false once the object is destroyed, whereas ps would be left dangling.
    engine::Ref<engine::SceneObject> obj = &ps->sceneObject();
    // Two seconds is past the 1.5 s at which a system without looping would have removed its
    // object.
    host.StepFrames(120, 1.f / 60.f);  // looping: plays on and on
    ASSERT_TRUE(obj);
    EXPECT_TRUE(ps->IsPlaying());

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());  // particles still out
    // 24 frames are 0.4 s, less than the 0.5 s lifetime; the 12 after them bring it to 0.6 s.
    host.StepFrames(24, 1.f / 60.f);
    EXPECT_TRUE(obj);
    host.StepFrames(12, 1.f / 60.f);
    EXPECT_FALSE(obj);
}

TEST(ParticleSystem, NonLoopingSystemFinishesOnItsOwnAndRunsItsStopAction) {
    struct Case {
        engine::ParticleStopAction action;
        bool objectLives;
        bool objectActive;
    };
    // Callback leaves the object as None does, and OnStopped is expected once for each action, not
    // just for Callback.
    const Case cases[] = {{engine::ParticleStopAction::None, true, true},
                          {engine::ParticleStopAction::Disable, true, false},
                          {engine::ParticleStopAction::Destroy, false, false},
                          {engine::ParticleStopAction::Callback, true, true}};
    for (const Case& c : cases) {
        engine::Host host;
        auto* ps = MakeSystem(c.action, false);
        int stopped = 0;
        ps->OnStopped.Add(engine::DelegateKey::Explicit(&stopped),
                          [&](engine::ParticleSystem&) { ++stopped; });
        engine::Ref<engine::SceneObject> obj = &ps->sceneObject();
        host.StepFrames(80, 1.f / 60.f);  // 1.33 s: emission over, particles alive
        EXPECT_TRUE(obj && obj->ActiveSelf());
        EXPECT_EQ(stopped, 0);
        host.StepFrames(20, 1.f / 60.f);  // past 1.5 s
        // The total is now 100 frames, or 1.67 s, so the frames after the end must not raise it
        // again.
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(static_cast<bool>(obj), c.objectLives);
        if (obj) {
            EXPECT_EQ(obj->ActiveSelf(), c.objectActive);
        }
    }
}

TEST(ParticleSystem, StopDuringStartDelayOrWithClearFinishesAtOnce) {
    engine::Host host;
    auto* delayed = MakeSystem(engine::ParticleStopAction::None);
    // AddComponent and MakeSystem have already started it, so it is stopped and played again for
    // the delay to count.
    delayed->Stop();  // nothing emitted yet
    delayed->startDelay = 1.f;
    delayed->Play();
    host.StepFrames(30, 1.f / 60.f);
    delayed->Stop();
    // Half of the 1 s delay has passed and no particle exists, so it is finished without another
    // frame.
    EXPECT_FALSE(delayed->IsAlive());

    auto* cleared = MakeSystem(engine::ParticleStopAction::None);
    host.StepFrames(30, 1.f / 60.f);
    // Half a second of looping has put particles out; a plain Stop would leave them alive.
    cleared->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(cleared->IsAlive());
}

TEST(ParticleSystem, ScaledTimeHaltsWhilePausedUnscaledRunsOn) {
    engine::Host host;
    auto* scaled = MakeSystem(engine::ParticleStopAction::None, false);
    auto* unscaled = MakeSystem(engine::ParticleStopAction::None, false);
    unscaled->useUnscaledTime = true;
    engine::Time::SetTimeScale(0.f);
    // Two seconds of real time cover the unscaled system's 1.5 s, while the scaled one does not
    // advance.
    host.StepFrames(120, 1.f / 60.f);
    EXPECT_TRUE(scaled->IsPlaying());
    EXPECT_FALSE(unscaled->IsAlive());
}

TEST(ParticleSystem, PlayWithChildrenAndPlayOnAwake) {
    engine::Host host;
    auto* root = engine::CreateObject("Root");
    auto* child = engine::CreateObject("Child", root);
    auto* rootPs = root->AddComponent<engine::ParticleSystem>();  // plays on awake
    // Inactive while the component is added, so the child wakes and plays only on activation.
    child->SetActive(false);
    auto* childPs = child->AddComponent<engine::ParticleSystem>();
    child->SetActive(true);
    EXPECT_TRUE(rootPs->IsPlaying());
    childPs->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    rootPs->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    // Proves the child is idle, so that its playing below can only come from the root's Play.
    EXPECT_FALSE(childPs->IsAlive());
    rootPs->Play();
    EXPECT_TRUE(childPs->IsPlaying());
    // One start on awake and one by Play.
    EXPECT_EQ(rootPs->PlayCount(), 2);
}
