#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A ground shape such as a lane: a polygon (convex or not) in the object's local XZ plane,
// offset by `center` and extruded over size.y around center.y. Without a polygon (fewer than
// three points) it is a box of `size`. The polygon must be simple (its edges do not cross).
class MeshCollider : public Collider {
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        SettingsChanged();
    }
    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points) {
        points_ = std::move(points);
        SettingsChanged();
    }

    void BuildShape(WorldShape& out) const override;

    static void Describe(Fields<MeshCollider>& f) {
        Collider::Describe(f);
        f.Add("size", &MeshCollider::size_).Add("points", &MeshCollider::points_);
    }

private:
    glm::vec3 size_{1.f};
    std::vector<glm::vec2> points_;
};

}  // namespace engine
