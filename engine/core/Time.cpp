/*
 * Moves the scaled and real clocks on by one frame, or returns them to their starting values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realSeconds) {
    unscaledDeltaTime_ = realSeconds;
    // At scale 0.5, 0.02 real seconds give 0.01 scaled seconds; at 0 the scaled clock stands
    // still.
    deltaTime_ = realSeconds * timeScale_;
    frameCount_ += 1;
    time_ += deltaTime_;
    unscaledTime_ += realSeconds;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.f;
    frameCount_ = 0;
    stepsPerFrame_ = 1;
}

}  // namespace engine
