/*
 * Joins its host's CameraSystem while enabled, and finds out whether it is live by asking the
 * brains listed there.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool VirtualCamera::IsLive() const {
    auto* s = sceneObject().GetHost().FindSystem<CameraSystem>();
    if (!s) return false;
    // Disabled brains have left this list, so a camera they showed last does not count as live
    // through them.
    for (CameraBrain* b : s->Brains())
        if (b->ActiveVirtualCamera() == this) return true;
    return false;
}

void VirtualCamera::OnEnable() {
    sceneObject().GetHost().System<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* s = sceneObject().GetHost().FindSystem<CameraSystem>()) s->Remove(*this);
}

}  // namespace engine
