#pragma once
#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {

// What a system does with its object once it has stopped and its last particles are gone.
enum class ParticleStopAction { None, Disable, Destroy, Callback };
constexpr auto EnumEntries(ParticleStopAction) {
    return std::array{std::pair{ParticleStopAction::None, "None"},
                      std::pair{ParticleStopAction::Disable, "Disable"},
                      std::pair{ParticleStopAction::Destroy, "Destroy"},
                      std::pair{ParticleStopAction::Callback, "Callback"}};
}

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect, headless: it keeps the timeline of emission and particle life so that
// code can ask whether it plays and rely on the stop action, without simulating particles.
// Emission runs `duration` seconds after `startDelay` (forever when looping); emitted
// particles outlive the emission by up to `startLifetime`.
class ParticleSystem : public Component {
public:
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    float startLifetime = 5.f;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;

    // Starts (or resumes when paused); a system that is already emitting goes on unchanged.
    void Play(bool withChildren = true);
    // Ends emission; the system finishes once the emitted particles have died (at once with
    // StopEmittingAndClear), then runs its stop action.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Kills the particles alive now; a stopped-but-lingering system finishes.
    void Clear(bool withChildren = true);

    // Played and neither stopped nor finished (paused counts as not playing).
    bool IsPlaying() const { return state_ == State::Playing && !stopRequested_; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    // It has particles alive or is going to emit.
    bool IsAlive() const { return state_ != State::Stopped; }
    // Seconds since the last Play started the system.
    float Time() const { return time_; }
    int PlayCount() const { return playCount_; }

    // Raised when the system finishes (stop action Callback or any other).
    Event<ParticleSystem&> OnStopped;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Advances by dt seconds; Update calls it with the frame's time.
    void Simulate(float dt);

    static void Describe(Fields<ParticleSystem>& f) {
        f.Add("duration", &ParticleSystem::duration).Add("loop", &ParticleSystem::loop);
        f.Add("playOnAwake", &ParticleSystem::playOnAwake).Add("startDelay", &ParticleSystem::startDelay);
        f.Add("startLifetime", &ParticleSystem::startLifetime).Add("stopAction", &ParticleSystem::stopAction);
        f.Add("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    }

private:
    enum class State { Stopped, Playing, Paused };
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EndEmission(float overshoot);
    void Finish();

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool stopRequested_ = false;
    float time_ = 0.f;
    float linger_ = 0.f;  // particle life left once emission has ended
    int playCount_ = 0;
};

}  // namespace engine
