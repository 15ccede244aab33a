#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshCollider::BuildShape(WorldShape& out) const {
    const Transform& t = transform();
    const glm::vec3& center = Center();
    glm::vec3 s = t.LossyScale();
    if (points_.size() < 3) {
        glm::vec3 h = glm::abs(size_ * s) * 0.5f;
        out.polygon.assign({{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}});
        out.SetPrism(t.TransformPoint(center), t.Rotation(), -h.y, h.y);
        return;
    }
    // The polygon keeps the object's origin as its frame so that the centre only shifts it.
    out.polygon.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        out.polygon[i] = {(points_[i].x + center.x) * s.x, (points_[i].y + center.z) * s.z};
    float y0 = (center.y - size_.y * 0.5f) * s.y;
    float y1 = (center.y + size_.y * 0.5f) * s.y;
    out.SetPrism(t.Position(), t.Rotation(), y0, y1);
}

}  // namespace engine
