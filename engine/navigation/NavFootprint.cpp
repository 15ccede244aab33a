/*
 * Measures how far points and segments lie from an obstacle's ground shape, and bounds that shape.
 * Circles reduce to a distance from the center less the radius. Boxes go through ToLocal first,
 * into a frame where they are centered and axis-aligned, so the helpers need just the half
 * extents.
 */
#include "engine/navigation/NavFootprint.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float PointSegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of zero length counts as the point a, which avoids dividing by zero.
    float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + t * ab));
}

float PointBoxDistance(const glm::vec2& p, const glm::vec2& h) {
    // Inside the box both parts clamp to 0. For p (4,-5) and h (1,1) they are (3,4), giving 5.
    glm::vec2 d = glm::max(glm::abs(p) - h, glm::vec2(0.f));
    return glm::length(d);
}

// Whether the segment a-b crosses the box [-h, h] (Liang-Barsky clipping).
bool SegmentHitsBox(const glm::vec2& a, const glm::vec2& b, const glm::vec2& h) {
    glm::vec2 d = b - a;
    float t0 = 0.f, t1 = 1.f;
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: the segment is either wholly outside them or not limited
        // by them.
        if (std::abs(d[axis]) < 1e-12f) {
            if (a[axis] < -h[axis] || a[axis] > h[axis]) return false;
            continue;
        }
        float inv = 1.f / d[axis];
        float ta = (-h[axis] - a[axis]) * inv, tb = (h[axis] - a[axis]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // The ranges inside the two pairs of sides do not overlap. From (-2,0) to (2,0) against h
        // (1,1), t runs from 0.25 to 0.75, a hit.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// Lengths survive this change of frame only while axisX has unit length.
glm::vec2 NavFootprint::ToLocal(const glm::vec2& p) const {
    glm::vec2 d = p - center;
    glm::vec2 axisZ(-axisX.y, axisX.x);
    return {glm::dot(d, axisX), glm::dot(d, axisZ)};
}

float NavFootprint::Distance(const glm::vec2& p) const {
    if (shape == NavObstacleShape::Circle) return std::max(0.f, glm::length(p - center) - radius);
    return PointBoxDistance(ToLocal(p), halfExtents);
}

float NavFootprint::SegmentDistance(const glm::vec2& a, const glm::vec2& b) const {
    if (shape == NavObstacleShape::Circle) return std::max(0.f, PointSegmentDistance(center, a, b) - radius);
    glm::vec2 la = ToLocal(a), lb = ToLocal(b);
    const glm::vec2& h = halfExtents;
    // Must come first: a segment passing through the box can have both ends and all corners at a
    // positive distance.
    if (SegmentHitsBox(la, lb, h)) return 0.f;
    // Apart, the nearest pair is an end of the segment against the box or a corner against the segment.
    float best = std::min(PointBoxDistance(la, h), PointBoxDistance(lb, h));
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (const auto& c : corners) best = std::min(best, PointSegmentDistance(c, la, lb));
    return best;
}

glm::vec2 NavFootprint::Min() const {
    if (shape == NavObstacleShape::Circle) return center - glm::vec2(radius);
    glm::vec2 axisZ(-axisX.y, axisX.x);
    // Adds the reach of both turned half axes: half extents of 0.5 turned 45 degrees reach about
    // 0.707 each way.
    glm::vec2 e = glm::abs(axisX) * halfExtents.x + glm::abs(axisZ) * halfExtents.y;
    return center - e;
}

glm::vec2 NavFootprint::Max() const {
    if (shape == NavObstacleShape::Circle) return center + glm::vec2(radius);
    glm::vec2 axisZ(-axisX.y, axisX.x);
    glm::vec2 e = glm::abs(axisX) * halfExtents.x + glm::abs(axisZ) * halfExtents.y;
    return center + e;
}

}  // namespace engine
