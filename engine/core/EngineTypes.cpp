/*
 * Runs each engine module's type registration once per process, however often it is called.
 */
#include "engine/core/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/ServiceTypes.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so a nested call would return at once. The flag is not synchronised,
    // so first calls must not overlap between threads.
    done = true;
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterServiceTypes();
    RegisterSplineTypes();
    RegisterNavigationTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterCameraTypes();
}

}  // namespace engine
