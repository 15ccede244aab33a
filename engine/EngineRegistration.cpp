/*
 * Wires the engine's modules into the core once per process. Input, display and save state get
 * hooks here that take the host's settings, while the other modules register through their own
 * functions.
 */
#include "engine/EngineRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/input/PointerBlock.h"
#include "engine/navigation/NavigationRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Display.h"
#include "engine/services/ServiceRegistration.h"
#include "engine/spline/SplineRegistration.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

namespace {
void ResetInput(const Host::Settings&) {
    // Input and the pointer block are reset together, so neither carries state from one host into
    // the next.
    Input::Reset();
    PointerBlock::Reset();
}
void ResetDisplay(const Host::Settings&) {
    Display::Reset();
}
void ResetSaveDirectory(const Host::Settings& settings) {
    SaveStore::SetDirectory(settings.saveDirectory);  // empty: the default, not the last host's
}
}  // namespace

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so any later call returns at once and the hooks aren't added a
    // second time.
    done = true;
    Host::AddResetHook(ResetInput);
    Host::AddInputHook(Input::Latch);
    Host::AddResetHook(ResetDisplay);
    Host::AddResetHook(ResetSaveDirectory);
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
