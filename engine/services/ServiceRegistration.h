#pragma once

namespace engine {

// Content names of the platform services' components and assets.
void RegisterServiceTypes();

}  // namespace engine
