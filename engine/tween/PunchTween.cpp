#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 PunchOffset(const glm::vec3& punch, int vibrato, float elasticity, float p) {
    if (p <= 0.f || p >= 1.f) return glm::vec3(0.f);
    // Peaks k = 1..swings at amplitude (swings - k + 1) / swings, alternating sides; the path runs
    // from 0 through the peaks back to 0 in equal segments, each a half cosine, so it turns smoothly.
    const int swings = std::max(vibrato, 0) + 1;
    auto peak = [&](int k) -> float {
        if (k <= 0 || k > swings) return 0.f;
        float amplitude = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
        return k % 2 == 1 ? amplitude : -amplitude * elasticity;
    };
    const int segments = swings + 1;
    float x = p * static_cast<float>(segments);
    int segment = std::min(static_cast<int>(x), segments - 1);
    float u = x - static_cast<float>(segment);
    float s = 0.5f - 0.5f * std::cos(u * 3.14159265358979f);
    float a = peak(segment), b = peak(segment + 1);
    return punch * (a + (b - a) * s);
}

}  // namespace engine
