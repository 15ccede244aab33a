#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "game/units/lane/ITargetable.h"

namespace Pathrift {

// Target queries of the lane battle: physics overlaps turned into the ITargetables on the
// overlapping colliders' objects. At most kMaxColliders colliders are examined per query; a
// target with two colliders in the volume is listed twice.
class UnitHelper {
public:
    UnitHelper() = delete;

    static constexpr int kMaxColliders = 10;

    // Every side.
    static std::vector<ITargetable*> GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                             engine::LayerMask sideLayer);
    // Leaving out the targets of side owner.
    static std::vector<ITargetable*> GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                             UnitOwner owner, engine::LayerMask sideLayer);
    // The same into out, for callers that ask every few frames: returns how many were found.
    static int GetTargetsInSphereRange(const glm::vec3& position, float radius, UnitOwner owner,
                                       engine::LayerMask sideLayer, ITargetable* (&out)[kMaxColliders]);
    // Whether a ray from origin along direction hits a collider on sideLayer within distance,
    // leaving out the colliders of self (the ray starts inside the unit's own body).
    static bool IsBlockedAhead(const engine::SceneObject& self, const glm::vec3& origin,
                               const glm::vec3& direction, float distance, engine::LayerMask sideLayer);
    static std::vector<ITargetable*> GetTargetsInCapsuleRange(const glm::vec3& position1,
                                                              const glm::vec3& position2, float radius,
                                                              UnitOwner owner, engine::LayerMask sideLayer);
};

}  // namespace Pathrift
