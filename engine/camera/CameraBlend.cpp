/*
 * Turns blend progress into the weight of the new camera, by a formula for each style or by
 * interpolating the custom keys. Progress is clamped to 0..1 first, but custom keys may still give
 * weights outside that range.
 */
#include <algorithm>

#include "engine/camera/CameraBlend.h"

namespace engine {

float CameraBlend::Evaluate(float t) const {
    if (IsCut()) return 1.f;
    t = std::clamp(t, 0.f, 1.f);
    float u = 1.f - t;
    switch (style) {
        case Style::Cut:
            return 1.f;
        case Style::EaseInOut:
            return t * t * (3.f - 2.f * t);
        case Style::EaseIn:
            return t * t;
        case Style::EaseOut:
            return 1.f - u * u;
        case Style::HardIn:
            return t * t * t;
        case Style::HardOut:
            return 1.f - u * u * u;
        case Style::Linear:
            return t;
        case Style::Custom:
            break;
    }
    // Custom without keys behaves like Linear.
    if (customCurve.empty()) return t;
    if (t <= customCurve.front().x) return customCurve.front().y;
    for (std::size_t i = 1; i < customCurve.size(); ++i) {
        const glm::vec2& a = customCurve[i - 1];
        const glm::vec2& b = customCurve[i];
        if (t > b.x) continue;
        float span = b.x - a.x;
        // The checks above leave t after a.x and no later than b.x. Keys (0, 0) and (0.5, 1) give
        // 0.5 at t = 0.25.
        return span > 0.f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
    return customCurve.back().y;
}

}  // namespace engine
