#pragma once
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

// Helpers, exposed for the tests of the geometry.
float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2);
float PointSegmentDistanceSq(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
bool PointInPolygon(const std::vector<glm::vec2>& poly, const glm::vec2& p);
bool IsConvex(const std::vector<glm::vec2>& poly);
std::vector<std::array<int, 3>> Triangulate(const std::vector<glm::vec2>& poly);

}  // namespace shapes
}  // namespace engine
