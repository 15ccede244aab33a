#pragma once
#include <functional>

#include "engine/core/HostSystem.h"

namespace Skirmora {

// The running smooth pause: eases the engine's time scale to a target on real time, so it
// advances while time slows, and calls back when it arrives. At most one runs per host.
//
// Tween seam: this stands in for the tween library's time-scale tween (unscaled update, the
// library's default out-quad ease). When that library is in, Start and Kill become a tween
// started and killed there; GameHelper::PauseGame only calls these two and IsActive.
class SmoothTimeScale : public engine::HostSystem {
public:
    void Start(float target, float duration, std::function<void()> onComplete);
    // Stops where it stands, without calling back.
    void Kill();
    bool IsActive() const { return active_; }

    void OnFrame(engine::FramePhase phase) override;

private:
    bool active_ = false;
    float from_ = 1.f;
    float to_ = 1.f;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    std::function<void()> onComplete_;
};

}  // namespace Skirmora
