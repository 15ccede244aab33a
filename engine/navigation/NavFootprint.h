#pragma once
#include <glm/glm.hpp>

#include "engine/navigation/NavigationTypes.h"

namespace engine {

// The ground an obstacle takes up, in the XZ plane (glm::vec2 x = world x, y = world z): a box
// turned about the vertical axis, or a circle.
struct NavFootprint {
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec2 center{0.f};
    glm::vec2 halfExtents{0.5f};  // box
    glm::vec2 axisX{1.f, 0.f};    // box: its local x axis in the plane (unit length)
    float radius = 0.5f;          // circle

    bool operator==(const NavFootprint&) const = default;

    // Distance from a point or a segment to the footprint; 0 when they touch or overlap.
    float Distance(const glm::vec2& p) const;
    float SegmentDistance(const glm::vec2& a, const glm::vec2& b) const;
    // Axis-aligned bounds.
    glm::vec2 Min() const;
    glm::vec2 Max() const;

private:
    glm::vec2 ToLocal(const glm::vec2& p) const;
};

}  // namespace engine
