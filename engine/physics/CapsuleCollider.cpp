#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

namespace {
struct WorldCapsule {
    glm::vec3 a, b;
    float radius;
};

WorldCapsule Place(const CapsuleCollider& c) {
    const Transform& t = c.transform();
    glm::vec3 s = glm::abs(t.LossyScale());
    int axis = static_cast<int>(c.direction);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = c.radius * across;
    float half = std::max(c.height * along * 0.5f - r, 0.f);
    glm::vec3 local(0.f);
    local[axis] = 1.f;
    glm::vec3 dir = t.Rotation() * local;
    glm::vec3 mid = WorldPoint::Of(t, c.center);
    return {mid - dir * half, mid + dir * half, r};
}
}  // namespace

void CapsuleCollider::PlaceShape(WorldShape& out) const {
    WorldCapsule w = Place(*this);
    out.SetCapsule(w.a, w.b, w.radius);
}

std::pair<glm::vec3, glm::vec3> CapsuleCollider::WorldEnds() const {
    WorldCapsule w = Place(*this);
    return {w.a, w.b};
}

}  // namespace engine
