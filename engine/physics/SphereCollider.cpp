#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::BuildShape(WorldShape& out) const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.LossyScale());
    out.SetSphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
