#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

void SphereCollider::PlaceShape(WorldShape& out) const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.LossyScale());
    out.SetSphere(WorldPoint::Of(t, center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
