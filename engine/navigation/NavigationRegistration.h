#pragma once

namespace engine {

// Registers "NavSurface", "NavObstacle" and "NavAgent" with the content type registry.
void RegisterNavigationTypes();

}  // namespace engine
