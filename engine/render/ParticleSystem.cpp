/*
 * Runs the timeline of an effect as a small state machine that Update moves forward through
 * Simulate. PlaySelf starts emission, which ends by itself through EndEmission or on request
 * through StopSelf. After that linger_ counts down until Finish stops the system, raises OnStopped
 * and runs the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
template <class F>
void ForTree(ParticleSystem& self, bool withChildren, F fn) {
    if (!withChildren) return fn(self);
    for (ParticleSystem* ps : self.sceneObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(*this, withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleSystem& ps) {
        if (ps.state_ != State::Stopped && !ps.emitting_) ps.Finish();
    });
}

void ParticleSystem::PlaySelf() {
    // Resuming leaves time_, linger_ and emitting_ alone, so a system paused while lingering goes
    // on lingering, and playCount_ does not rise.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // A system that is playing but past its emission falls through and starts a new run from time
    // zero.
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    stopRequested_ = false;
    time_ = 0.f;
    linger_ = 0.f;
    ++playCount_;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    if (state_ == State::Stopped) return;
    stopRequested_ = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) return Finish();
    if (emitting_) {
        emitting_ = false;
        // Nothing was emitted yet while the start delay ran.
        float emittedFor = std::max(0.f, time_ - startDelay);
        // The linger is capped by the seconds emitted so far. With startDelay 1 and startLifetime
        // 5, a stop at time_ 3 leaves 2 seconds and one at time_ 10 leaves 5; a stop within the
        // delay leaves 0 and finishes at once.
        linger_ = std::min(startLifetime, emittedFor);
    }
    if (linger_ <= 0.f) Finish();
}

void ParticleSystem::EndEmission(float overshoot) {
    emitting_ = false;
    // A step can run past the end of emission, and the excess already counts as linger: with the
    // end at 5, time_ 5.2 and startLifetime 1, 0.8 seconds are left.
    linger_ = startLifetime - overshoot;
    if (linger_ <= 0.f) Finish();
}

void ParticleSystem::Finish() {
    // Reset before the event, so a handler that asks IsAlive or IsPlaying gets false.
    state_ = State::Stopped;
    emitting_ = false;
    stopRequested_ = false;
    linger_ = 0.f;
    OnStopped.Raise(*this);
    switch (stopAction) {
        case ParticleStopAction::Destroy:
            Destroy(&sceneObject());
            break;
        case ParticleStopAction::Disable:
            sceneObject().SetActive(false);
            break;
        case ParticleStopAction::None:
        case ParticleStopAction::Callback:
            break;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (state_ != State::Playing || dt <= 0.f) return;
    time_ += dt;
    if (emitting_) {
        float end = startDelay + duration;
        if (!loop && time_ >= end) EndEmission(time_ - end);
        return;
    }
    linger_ -= dt;
    if (linger_ <= 0.f) Finish();
}

void ParticleSystem::OnEnable() {
    sceneObject().GetHost().System<RenderWorld>().Add(*this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* world = sceneObject().GetHost().FindSystem<RenderWorld>()) world->Remove(*this);
    // Switched off with its object: silent, no stop action.
    state_ = State::Stopped;
    emitting_ = false;
    stopRequested_ = false;
}

void ParticleSystem::Update() {
    // Qualified because the member function Time() hides the class of that name here.
    Simulate(useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

}  // namespace engine
