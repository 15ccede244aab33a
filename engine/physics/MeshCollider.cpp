#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshCollider::BuildShape(WorldShape& out) const {
    const Transform& t = transform();
    glm::vec3 s = t.LossyScale();
    if (points.size() < 3) {
        glm::vec3 h = glm::abs(size * s) * 0.5f;
        out.polygon.assign({{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}});
        out.SetPrism(t.TransformPoint(center), t.Rotation(), -h.y, h.y);
        return;
    }
    // The polygon keeps the object's origin as its frame so that `center` only shifts it.
    out.polygon.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out.polygon[i] = {(points[i].x + center.x) * s.x, (points[i].y + center.z) * s.z};
    float y0 = (center.y - size.y * 0.5f) * s.y;
    float y1 = (center.y + size.y * 0.5f) * s.y;
    out.SetPrism(t.Position(), t.Rotation(), y0, y1);
}

}  // namespace engine
