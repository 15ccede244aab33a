#pragma once

namespace engine {

// Content names of the collider components.
void RegisterPhysicsTypes();

}  // namespace engine
