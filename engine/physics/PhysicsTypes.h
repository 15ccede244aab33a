#pragma once
#include <array>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

namespace engine {

class Collider;

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size

    glm::vec3 Size() const { return extents * 2.f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Axis by axis, done at the first axis they are apart on: x and z first, where boxes on the
    // ground differ most.
    bool Intersects(const Bounds& o) const {
        return std::abs(o.center.x - center.x) <= extents.x + o.extents.x &&
               std::abs(o.center.z - center.z) <= extents.z + o.extents.z &&
               std::abs(o.center.y - center.y) <= extents.y + o.extents.y;
    }
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max()));
    }
};

// The first (or one) surface a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;  // valid for the duration of the call that produced the hit
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Include, Ignore };

constexpr auto EnumEntries(QueryTriggers) {
    return std::array{std::pair{QueryTriggers::Include, "Include"},
                      std::pair{QueryTriggers::Ignore, "Ignore"}};
}

}  // namespace engine
