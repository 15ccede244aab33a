#include "game/units/lane/UnitHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Pathrift {

namespace {

template <class Query>
std::vector<ITargetable*> Collect(Query&& query, const UnitOwner* leaveOut) {
    engine::Collider* buffer[UnitHelper::kMaxColliders] = {};
    const int count = query(buffer);
    std::vector<ITargetable*> targets;
    targets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* target = buffer[i]->sceneObject().GetComponent<ITargetable>();
        if (!target) continue;
        if (leaveOut && target->GetOwner() == *leaveOut) continue;
        targets.push_back(target);
    }
    return targets;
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
    return Collect(
        [&](engine::Collider** buffer) {
            return engine::Physics::OverlapSphere(position, radius, buffer, kMaxColliders, sideLayer);
        },
        &owner);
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
    if (glm::dot(direction, direction) < 1e-12f) return false;
    const engine::Ray ray{origin, glm::normalize(direction)};
    // The unit's own colliders, and those below it, never block it.
    return engine::Physics::RaycastAny(ray, distance, &self.transform(), sideLayer);
}

}  // namespace Pathrift
