/*
 * Keeps one pending blend in a static slot and hands it to the camera brains through their static
 * hook. Setting or clearing a request installs the hook first. When the hook is called it takes
 * the request out and empties the slot, so later blends get their default.
 */
#include "game/lane/CameraBlendManager.h"

#include "engine/camera/CameraBrain.h"

namespace Pathrift {

void CameraBlendManager::EnsureInstalled() {
    // A new host may have put the brains' hook back to none.
    if (installed_ && engine::CameraBrain::blendOverride) return;
    engine::CameraBrain::blendOverride = &CameraBlendManager::GetBlendOverrideDelegate;
    installed_ = true;
}

void CameraBlendManager::SetNextBlend(const engine::CameraBlend& blend) {
    EnsureInstalled();
    nextBlend = blend;
}

void CameraBlendManager::ClearNextBlend() {
    EnsureInstalled();
    nextBlend.reset();
}

engine::CameraBlend CameraBlendManager::GetBlendOverrideDelegate(const engine::VirtualCamera*,
                                                                 const engine::VirtualCamera*,
                                                                 const engine::CameraBlend& defaultBlend,
                                                                 const engine::Object*) {
    if (!nextBlend) return defaultBlend;
    // Copied out first, because the reset destroys the stored value.
    engine::CameraBlend requested = *nextBlend;
    nextBlend.reset();
    return requested;
}

void CameraBlendManager::ResetStatics() {
    nextBlend.reset();
    // The hook is left untouched if it was never installed from here.
    if (installed_) engine::CameraBrain::blendOverride = nullptr;
    installed_ = false;
}

}  // namespace Pathrift
