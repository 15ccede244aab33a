#pragma once

namespace engine {

// Content names of the render module's components and assets.
void RegisterRenderTypes();

}  // namespace engine
