/*
 * Turns physics overlaps into lists of ITargetables. Each overlap query wraps its physics call in
 * a lambda that fills a fixed stack buffer, and one shared loop picks the targets out of that
 * buffer. The vector forms copy the result out, while the array form writes straight into the
 * caller's storage. The blocking ray is separate and answers only yes or no.
 */
#include "game/units/lane/UnitHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Pathrift {

namespace {

// Fills out with the targets found, in the colliders' order; returns how many.
template <class Query>
int CollectInto(Query&& query, const UnitOwner* leaveOut, ITargetable** out) {
    // Each collider adds at most one target, so an out array of kMaxColliders entries is enough
    // even for a full buffer.
    engine::Collider* buffer[UnitHelper::kMaxColliders] = {};
    const int count = query(buffer);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        auto* target = buffer[i]->sceneObject().GetComponent<ITargetable>();
        // A collider whose object carries no ITargetable is dropped but has already used a buffer
        // slot: with 10 colliders of which 4 are scenery, at most 6 targets come back.
        if (!target) continue;
        // A null leaveOut keeps both friend and foe; otherwise the side is tested per target, on
        // top of whatever sideLayer let through.
        if (leaveOut && target->GetOwner() == *leaveOut) continue;
        out[found++] = target;
    }
    return found;
}

template <class Query>
std::vector<ITargetable*> Collect(Query&& query, const UnitOwner* leaveOut) {
    ITargetable* found[UnitHelper::kMaxColliders] = {};
    const int count = CollectInto(query, leaveOut, found);
    // Only the filled front part is copied, so a query that finds nothing gives an empty vector,
    // not null entries.
    return std::vector<ITargetable*>(found, found + count);
}

}  // namespace

std::vector<ITargetable*> UnitHelper::GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                              engine::LayerMask sideLayer) {
    return Collect(
        [&](engine::Collider** buffer) {
            return engine::Physics::OverlapSphere(position, radius, buffer, kMaxColliders, sideLayer);
        },
        nullptr);
}

std::vector<ITargetable*> UnitHelper::GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                              UnitOwner owner, engine::LayerMask sideLayer) {
    // Pointing at the by-value parameter works because the query runs to its end before this
    // function returns.
    return Collect(
        [&](engine::Collider** buffer) {
            return engine::Physics::OverlapSphere(position, radius, buffer, kMaxColliders, sideLayer);
        },
        &owner);
}

int UnitHelper::GetTargetsInSphereRange(const glm::vec3& position, float radius, UnitOwner owner,
                                        engine::LayerMask sideLayer, ITargetable* (&out)[kMaxColliders]) {
    return CollectInto(
        [&](engine::Collider** buffer) {
            return engine::Physics::OverlapSphere(position, radius, buffer, kMaxColliders, sideLayer);
        },
        &owner, out);
}

std::vector<ITargetable*> UnitHelper::GetTargetsInCapsuleRange(const glm::vec3& position1,
                                                               const glm::vec3& position2, float radius,
                                                               UnitOwner owner, engine::LayerMask sideLayer) {
    return Collect(
        [&](engine::Collider** buffer) {
            return engine::Physics::OverlapCapsule(position1, position2, radius, buffer, kMaxColliders,
                                                   sideLayer);
        },
        &owner);
}

bool UnitHelper::IsBlockedAhead(const engine::SceneObject& self, const glm::vec3& origin,
                                const glm::vec3& direction, float distance, engine::LayerMask sideLayer) {
    // Normalizing a direction shorter than about 1e-6 would divide by almost zero, so a unit
    // without a heading counts as not blocked.
    if (glm::dot(direction, direction) < 1e-12f) return false;
    const engine::Ray ray{origin, glm::normalize(direction)};
    // The unit's own colliders, and those below it, never block it.
    return engine::Physics::RaycastAny(ray, distance, &self.transform(), sideLayer);
}

}  // namespace Pathrift
