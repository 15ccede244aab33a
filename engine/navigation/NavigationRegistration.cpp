/*
 * Adds the navigation components to the type registry, and measures paths by summing their legs.
 */
#include "engine/navigation/NavigationRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"

namespace engine {

// Starts from the second corner, so no corners or one give 0; (0,0,0), (3,0,0), (3,0,4) give 3 + 4
// = 7.
float NavPath::Length() const {
    float length = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

void RegisterNavigationTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<NavSurface>("NavSurface");
    r.RegisterComponent<NavObstacle>("NavObstacle");
    r.RegisterComponent<NavAgent>("NavAgent");
}

}  // namespace engine
