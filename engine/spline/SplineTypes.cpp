/*
 * Turns a direction, normalized here, into a left-handed look rotation.
 */
#include "engine/spline/SplineTypes.h"

#include <cmath>

namespace engine {

glm::quat LookAlong(const glm::vec3& forward) {
    float len = glm::length(forward);
    // The negated test also sends a NaN length to identity.
    if (!(len > 1e-6f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    glm::vec3 f = forward / len;
    glm::vec3 up(0.f, 1.f, 0.f);
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, f.y > 0.f ? -1.f : 1.f);
    return glm::quatLookAtLH(f, up);
}

}  // namespace engine
