#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "game/units/field/ITargetable.h"

namespace Skirmora::Units {

// Target queries and type names of the free-field battle.
class UnitHelper {
public:
    UnitHelper() = delete;

    static constexpr const char* BUILDING_TYPE = "Building";
    static constexpr const char* UNIT_TYPE = "Unit";
    static constexpr const char* FLYING_TYPE = "Air";
    static constexpr const char* GROUNDED_TYPE = "Ground";
    static constexpr int kMaxColliders = 10;

    // The ITargetables on the colliders overlapping the sphere on sideLayer, leaving out side
    // owner; at most kMaxColliders colliders are examined, a target with two colliders in the
    // sphere is listed twice.
    static std::vector<ITargetable*> GetTargetsInSphereRange(const glm::vec3& position, float radius,
                                                             UnitOwner owner, engine::LayerMask sideLayer);
    // The same into a caller's list (emptied first), so that scans reuse their storage.
    static void GetTargetsInSphereRange(const glm::vec3& position, float radius, UnitOwner owner,
                                        engine::LayerMask sideLayer, std::vector<ITargetable*>& out);

    static bool IsBuilding(TargetType type);
    // "Building" for a type with the Base bit, else "Unit".
    static std::string TargetTypeToString(TargetType type);
    // What a mask can attack: "Ground", "Air", "Ground,Air", "Building" or "".
    static std::string AttackTypeToString(TargetType type);
};

}  // namespace Skirmora::Units
