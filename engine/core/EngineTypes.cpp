#include "engine/core/EngineTypes.h"

#include "engine/camera/CameraRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsTypes();
    RegisterCameraTypes();
}

}  // namespace engine
