/*
 * Writes a sphere collider's world centre and scaled radius into a WorldShape through SetSphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

void SphereCollider::PlaceShape(WorldShape& out) const {
    const RoundPose p = PlaceRound();
    out.SetSphere(p.a, p.radius);
}

}  // namespace engine
