#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A ground shape such as a lane: a polygon (convex or not) in the object's local XZ plane,
// offset by `center` and extruded over size.y around center.y. Without a polygon (fewer than
// three points) it is a box of `size`. The polygon must be simple (its edges do not cross).
class MeshCollider : public Collider {
public:
    glm::vec3 size{1.f};
    std::vector<glm::vec2> points;

    void BuildShape(WorldShape& out) const override;
    bool AppendShapeKey(std::vector<float>& key) const override {
        key.insert(key.end(), {center.x, center.y, center.z, size.x, size.y, size.z});
        for (const glm::vec2& p : points) key.insert(key.end(), {p.x, p.y});
        return true;
    }

    static void Describe(Fields<MeshCollider>& f) {
        Collider::Describe(f);
        f.Add("size", &MeshCollider::size).Add("points", &MeshCollider::points);
    }
};

}  // namespace engine
