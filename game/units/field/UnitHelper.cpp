/*
 * Finds targets of the other side around a point and turns target masks into words. The scan asks
 * physics for the colliders on one layer mask, looks up the ITargetable on each collider's object
 * and drops those of the caller's own side. The overload that returns a list wraps the one that
 * fills a caller's list.
 */
#include "game/units/field/UnitHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/units/field/TargetTypeHelper.h"

namespace Skirmora::Units {

void UnitHelper::GetTargetsInSphereRange(const glm::vec3& position, float radius, UnitOwner owner,
                                         engine::LayerMask sideLayer, std::vector<ITargetable*>& out) {
    out.clear();
    engine::Collider* buffer[kMaxColliders] = {};
    const int count = engine::Physics::OverlapSphere(position, radius, buffer, kMaxColliders, sideLayer);
    for (int i = 0; i < count; ++i) {
        auto* target = buffer[i]->sceneObject().GetComponent<ITargetable>();
        // Side is tested after the buffer is filled, so own-side colliders on sideLayer use up
        // slots too.
        if (target && target->GetOwner() != owner) out.push_back(target);
    }
}

std::vector<ITargetable*> UnitHelper::GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                              UnitOwner owner, engine::LayerMask sideLayer) {
    std::vector<ITargetable*> out;
    GetTargetsInSphereRange(position, radius, owner, sideLayer, out);
    return out;
}

bool UnitHelper::IsBuilding(TargetType type) {
    return TargetTypeHelper::HasFlag(type, TargetType::Base);
}

std::string UnitHelper::TargetTypeToString(TargetType type) {
    return IsBuilding(type) ? BUILDING_TYPE : UNIT_TYPE;
}

std::string UnitHelper::AttackTypeToString(TargetType type) {
    const bool ground = TargetTypeHelper::HasFlag(type, TargetType::Infantry) ||
                        TargetTypeHelper::HasFlag(type, TargetType::Tank) ||
                        TargetTypeHelper::HasFlag(type, TargetType::Turret);
    const bool air = TargetTypeHelper::HasFlag(type, TargetType::Flying);
    // A ground bit outranks Base: Tank with Base gives "Ground", while Flying with Base gives
    // "Building" and the air part is dropped.
    if (!ground && IsBuilding(type)) return BUILDING_TYPE;
    std::string text;
    if (ground) text = GROUNDED_TYPE;
    // The comma needs a ground word before it: Infantry with Flying gives "Ground,Air", Flying
    // alone "Air".
    if (air) text += text.empty() ? FLYING_TYPE : std::string(",") + FLYING_TYPE;
    return text;
}

}  // namespace Skirmora::Units
