#pragma once
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/kit/Singleton.h"

namespace Pathrift {

// Reports the live virtual camera and switches to another with a chosen blend.
class CameraManager : public TARVENGameKit::Singleton<CameraManager> {
public:
    engine::Ref<engine::CameraBrain> cameraBrain;

    // The live virtual camera, or none.
    engine::VirtualCamera* CurrentVirtualCamera() const;
    // The camera that was live before the last BlendToNewCamera.
    engine::VirtualCamera* LastActiveVCam() const { return lastActiveVCam_.Get(); }

    // Activates newCam's object with blend requested for the switch and deactivates the camera
    // live until now (even when that is newCam itself: the brain only switches on its next update).
    void BlendToNewCamera(engine::VirtualCamera& newCam, const engine::CameraBlend& blend);

    static void Describe(engine::Fields<CameraManager>& f) {
        f.Add("cameraBrain", &CameraManager::cameraBrain);
    }

private:
    engine::Ref<engine::VirtualCamera> lastActiveVCam_;
};

}  // namespace Pathrift
