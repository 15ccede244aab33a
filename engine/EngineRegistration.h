#pragma once

namespace engine {

// Registers every engine module with the core: its component and asset types for content
// loading, and the hooks that put its engine-wide state back when a host starts. Idempotent.
// Call it before the first host (game::RegisterGameTypes does); each module adds its own call here.
void RegisterEngineTypes();

}  // namespace engine
