/*
 * Flattens an obstacle's pose onto the XZ plane as a footprint, and adds the obstacle to or takes
 * it from the host's NavigationSystem as it is enabled or disabled.
 */
#include "engine/navigation/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NavFootprint NavObstacle::Footprint() const {
    const Transform& t = transform();
    glm::vec3 c = t.TransformPoint(center);
    glm::vec3 scale = glm::abs(t.LossyScale());
    NavFootprint f;
    f.shape = shape;
    f.center = {c.x, c.z};
    if (shape == NavObstacleShape::Circle) {
        f.radius = std::abs(radius) * std::max(scale.x, scale.z);
        return f;
    }
    f.halfExtents = 0.5f * glm::abs(glm::vec2(size.x * scale.x, size.z * scale.z));
    // The local x axis flattened to XZ gives the box its direction. Tipped upright, its flat
    // length nears 0, so world x stands in rather than dividing by zero.
    glm::vec3 x = t.Rotation() * glm::vec3(1.f, 0.f, 0.f);
    glm::vec2 axis(x.x, x.z);
    float len = glm::length(axis);
    f.axisX = len > 1e-6f ? axis / len : glm::vec2(1.f, 0.f);
    return f;
}

void NavObstacle::OnEnable() {
    sceneObject().GetHost().System<NavigationSystem>().Add(*this);
}
void NavObstacle::OnDisable() {
    sceneObject().GetHost().System<NavigationSystem>().Remove(*this);
}

}  // namespace engine
