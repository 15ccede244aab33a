#pragma once
#include "engine/core/HostSystem.h"

namespace engine {

// Taps on colliders, in the pointer phase after the UI (order 10): a press of the primary
// pointer that the UI does not take casts a ray from the main camera through the pointer; the
// nearest collider hit whose object has a pointer-down receiver gets OnPointerDownOnCollider on
// each of its enabled receivers. Colliders without a receiver do not stop the ray.
class ColliderTapSystem : public HostSystem {
public:
    void OnFrame(FramePhase phase) override;
    int Order() const override { return 10; }
};

}  // namespace engine
