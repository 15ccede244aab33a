#pragma once
#include <cstdint>

#include "engine/camera/CameraTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// A camera placement that a camera brain can make live: its object's position and rotation,
// and a lens. Among the enabled virtual cameras the one of highest priority is live; between
// equal priorities the one enabled most recently.
class VirtualCamera : public Component {
public:
    int priority = 10;
    LensSettings lens;

    // Whether a brain shows this camera now (blending to it counts).
    bool IsLive() const;
    // Grows with every enable, for the tie between equal priorities.
    std::uint64_t ActivationOrder() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<VirtualCamera>& f) {
        f.Add("priority", &VirtualCamera::priority).Add("lens", &VirtualCamera::lens);
    }

private:
    friend class CameraSystem;
    std::uint64_t activation_ = 0;
};

}  // namespace engine
