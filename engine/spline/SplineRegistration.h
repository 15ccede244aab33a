#pragma once

namespace engine {

// Registers "Spline" and "SplineFollower" with the content type registry.
void RegisterSplineTypes();

}  // namespace engine
