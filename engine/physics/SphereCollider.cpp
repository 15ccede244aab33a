#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

RoundPose SphereCollider::PlaceRound() const {
    const Transform& t = transform();
    // A root's world scale is its own: read in place, without keeping a copy.
    glm::vec3 s = glm::abs(t.Parent() ? t.LossyScale() : t.LocalScale());
    const glm::vec3 c = WorldPoint::Of(t, center);
    return {c, c, radius * std::max({s.x, s.y, s.z})};
}

void SphereCollider::PlaceShape(WorldShape& out) const {
    const RoundPose p = PlaceRound();
    out.SetSphere(p.a, p.radius);
}

}  // namespace engine
