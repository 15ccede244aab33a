/*
 * Passes the segment and radius worked out by PlaceRound to a WorldShape, or just the segment's
 * ends to a caller.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

void CapsuleCollider::PlaceShape(WorldShape& out) const {
    const RoundPose w = PlaceRound();
    out.SetCapsule(w.a, w.b, w.radius);
}

std::pair<glm::vec3, glm::vec3> CapsuleCollider::WorldEnds() const {
    const RoundPose w = PlaceRound();
    return {w.a, w.b};
}

}  // namespace engine
