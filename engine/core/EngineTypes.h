#pragma once

namespace engine {

// Registers every component and asset type of the engine for content loading. Idempotent; the
// host calls it when it starts. Each module adds its own Register…Types call here.
void RegisterEngineTypes();

}  // namespace engine
