#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

RoundPose CapsuleCollider::PlaceRound() const {
    const CapsuleCollider& c = *this;
    const Transform& t = c.transform();
    // A root's world scale and rotation are its own: read in place, without keeping copies.
    const Transform* parent = t.Parent();
    glm::vec3 s = glm::abs(parent ? t.LossyScale() : t.LocalScale());
    int axis = static_cast<int>(c.direction);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = c.radius * across;
    float half = std::max(c.height * along * 0.5f - r, 0.f);
    glm::vec3 local(0.f);
    local[axis] = 1.f;
    glm::vec3 dir = (parent ? t.Rotation() : t.LocalRotation()) * local;
    glm::vec3 mid = WorldPoint::Of(t, c.center);
    return {mid - dir * half, mid + dir * half, r};
}

void CapsuleCollider::PlaceShape(WorldShape& out) const {
    const RoundPose w = PlaceRound();
    out.SetCapsule(w.a, w.b, w.radius);
}

std::pair<glm::vec3, glm::vec3> CapsuleCollider::WorldEnds() const {
    const RoundPose w = PlaceRound();
    return {w.a, w.b};
}

}  // namespace engine
