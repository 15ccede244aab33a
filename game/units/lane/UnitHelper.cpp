#include "game/units/lane/UnitHelper.h"

namespace Pathrift {

std::vector<ITargetable*> UnitHelper::GetTargetsInSphereRange(const glm::vec3&, float, engine::LayerMask) {
    return {};
}

std::vector<ITargetable*> UnitHelper::GetTargetsInSphereRange(const glm::vec3&, float, UnitOwner, engine::LayerMask) {
    return {};
}

bool UnitHelper::IsBlockedAhead(const engine::SceneObject&, const glm::vec3&, const glm::vec3&, float,
                                engine::LayerMask) {
    return false;
}

std::vector<ITargetable*> UnitHelper::GetTargetsInCapsuleRange(const glm::vec3&, const glm::vec3&, float, UnitOwner,
                                                               engine::LayerMask) {
    return {};
}

}  // namespace Pathrift
