/*
 * Finds the live virtual camera through the brain and switches cameras by turning their scene
 * objects on and off.
 */
#include "game/lane/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "game/lane/CameraBlendManager.h"

namespace Pathrift {

engine::VirtualCamera* CameraManager::CurrentVirtualCamera() const {
    auto* brain = cameraBrain.Get();
    auto* live = brain ? brain->ActiveVirtualCamera() : nullptr;
    if (!live) return nullptr;
    return live->sceneObject().GetComponent<engine::VirtualCamera>();
}

void CameraManager::BlendToNewCamera(engine::VirtualCamera& newCam, const engine::CameraBlend& blend) {
    // Requested before newCam is activated, so the blend is already pending when the brain starts
    // the switch.
    CameraBlendManager::SetNextBlend(blend);
    newCam.sceneObject().SetActive(true);
    lastActiveVCam_ = CurrentVirtualCamera();
    if (auto* last = lastActiveVCam_.Get()) last->sceneObject().SetActive(false);
}

}  // namespace Pathrift
