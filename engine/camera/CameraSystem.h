#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/HostSystem.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// The enabled cameras, virtual cameras and brains of one host. Brains update in the camera
// phase, after LateUpdate, in the order they were enabled.
class CameraSystem : public HostSystem {
public:
    void OnFrame(FramePhase phase) override;

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(VirtualCamera& v);
    void Remove(VirtualCamera& v);
    void Add(CameraBrain& b);
    void Remove(CameraBrain& b);

    Camera* MainCamera() const;
    // The virtual camera that should be live now, or none.
    VirtualCamera* PickLive() const;
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras_; }
    const std::vector<CameraBrain*>& Brains() const { return brains_; }

private:
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::uint64_t nextActivation_ = 1;
};

}  // namespace engine
