#pragma once
#include <algorithm>
#include <limits>

namespace engine {

// Moves current towards target like a critically damped spring that settles in about
// smoothTime seconds; velocity carries the spring's state from call to call. Never overshoots
// the target. A step of 0 changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    if (deltaTime <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    if ((target - current > 0.f) == (output > target)) {  // passed the target: stop on it
        output = target;
        velocity = 0.f;
    }
    return output;
}

}  // namespace engine
