#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A collider's shape placed in the world, as the physics world holds it between transform syncs.
// Spheres and capsules are a segment (a, b) swept by a radius; boxes and polygon colliders are
// right prisms: a polygon in the XZ plane of a rotated frame, extruded from y0 to y1.
struct WorldShape {
    enum class Kind { Sphere, Capsule, Prism };
    Kind kind = Kind::Sphere;
    glm::vec3 a{0.f};
    glm::vec3 b{0.f};
    float radius = 0.f;

    glm::vec3 origin{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    std::vector<glm::vec2> polygon;
    float y0 = 0.f;
    float y1 = 0.f;
    bool convex = true;
    std::vector<std::array<int, 3>> triangles;  // the pieces of a concave polygon

    Bounds bounds;

    void SetSphere(const glm::vec3& center, float r);
    void SetCapsule(const glm::vec3& p0, const glm::vec3& p1, float r);
    // Takes the polygon already in `polygon`; computes convexity, pieces and bounds.
    void SetPrism(const glm::vec3& frameOrigin, const glm::quat& frameRotation, float bottom, float top);
};

// A sphere (a == b) or capsule placed in the world: the segment its radius sweeps.
struct RoundPose {
    glm::vec3 a{0.f};
    glm::vec3 b{0.f};
    float radius = 0.f;
};

struct ShapeHit {
    float distance = 0.f;
    glm::vec3 normal{0.f};
};

namespace shapes {

// Distance from p to the shape's surface; 0 inside a prism, negative inside a sphere or capsule.
float DistanceToPoint(const WorldShape& s, const glm::vec3& p);
// Whether the shape overlaps the capsule swept by radius r along p0..p1 (a sphere when p0 == p1).
bool OverlapsCapsule(const WorldShape& s, const glm::vec3& p0, const glm::vec3& p1, float r);
bool Overlap(const WorldShape& x, const WorldShape& y);
// The first point where the ray enters the shape within maxDistance. A ray that starts inside a
// shape does not hit it, so a unit's own collider never stops a ray cast from within it.
std::optional<ShapeHit> Raycast(const WorldShape& s, const Ray& ray, float maxDistance);
// The same for a sphere (a == b) or a capsule given by its segment and radius.
std::optional<ShapeHit> RaycastRound(bool capsule, const glm::vec3& a, const glm::vec3& b, float radius,
                                     const Ray& ray, float maxDistance);
// Whether RaycastRound gives a hit, without working out where.
bool RayHitsRound(bool capsule, const glm::vec3& a, const glm::vec3& b, float radius, const Ray& ray,
                  float maxDistance);

// The boxes of WorldShape::SetSphere and SetCapsule.
inline Bounds SphereBounds(const glm::vec3& center, float r) {
    return {center, glm::vec3(r)};
}
inline Bounds CapsuleBounds(const glm::vec3& p0, const glm::vec3& p1, float r) {
    return Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(r), glm::max(p0, p1) + glm::vec3(r));
}

// Helpers, exposed for the tests of the geometry; inline, as queries call them per candidate.
inline float PointSegmentDistanceSq(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len = glm::dot(ab, ab);
    float t = len > 0.f ? std::clamp(glm::dot(p - a, ab) / len, 0.f, 1.f) : 0.f;
    glm::vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Closest points of two segments (after Ericson, Real-Time Collision Detection 5.1.9).
inline float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                      const glm::vec3& q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= 1e-6f && e <= 1e-6f) {
        glm::vec3 d = p1 - p2;
        return glm::dot(d, d);
    }
    if (a <= 1e-6f) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= 1e-6f) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > 1e-6f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

bool PointInPolygon(const std::vector<glm::vec2>& poly, const glm::vec2& p);
bool IsConvex(const std::vector<glm::vec2>& poly);
std::vector<std::array<int, 3>> Triangulate(const std::vector<glm::vec2>& poly);

}  // namespace shapes
}  // namespace engine
