/*
 * Enters the two spline components in the shared type registry, each under a string equal to its
 * class name.
 */
#include "engine/spline/SplineRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

void RegisterSplineTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Spline>("Spline");
    r.RegisterComponent<SplineFollower>("SplineFollower");
}

}  // namespace engine
