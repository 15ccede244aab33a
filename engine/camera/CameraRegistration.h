#pragma once

namespace engine {

// Content names of the camera components.
void RegisterCameraTypes();

}  // namespace engine
