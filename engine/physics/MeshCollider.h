#pragma once
#include <algorithm>
#include <iterator>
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
    int ShapeKey(float* key, int room) const override {
        const int words = 6 + 2 * static_cast<int>(points.size());
        if (words > room) return words;
        const float head[] = {center.x, center.y, center.z, size.x, size.y, size.z};
        std::copy(std::begin(head), std::end(head), key);
        for (std::size_t i = 0; i < points.size(); ++i) {
            key[6 + 2 * i] = points[i].x;
            key[7 + 2 * i] = points[i].y;
        }
        return words;
    }

    static void Describe(Fields<MeshCollider>& f) {
        Collider::Describe(f);
        f.Add("size", &MeshCollider::size).Add("points", &MeshCollider::points);
    }
};

}  // namespace engine
