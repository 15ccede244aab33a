#pragma once

namespace engine {

// Registers the UI components and the engine's wired actions; called from RegisterEngineTypes.
void RegisterUiTypes();

}  // namespace engine
