/*
 * Registers the camera components under the names content uses for them, so changing one of these
 * strings breaks content that still uses the old name.
 */
#include "engine/camera/CameraRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Camera>("Camera");
    r.RegisterComponent<VirtualCamera>("VirtualCamera");
    r.RegisterComponent<CameraBrain>("CameraBrain");
}

}  // namespace engine
