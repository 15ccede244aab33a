/*
 * Builds a box as a four-corner XZ polygon extruded from -h.y to h.y and posed by the object's
 * transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::BuildShape(WorldShape& out) const {
    const Transform& t = transform();
    glm::vec3 h = glm::abs(size_ * t.LossyScale()) * 0.5f;
    out.polygon.assign({{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}});
    out.SetPrism(t.TransformPoint(Center()), t.Rotation(), -h.y, h.y);
}

}  // namespace engine
