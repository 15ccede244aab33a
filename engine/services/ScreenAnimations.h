#pragma once
#include <string>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/services/ScreenAnimator.h"

namespace engine {

struct ScreenAnimationRecord {
    std::string object;
    ScreenAnimation kind = ScreenAnimation::None;
    bool ended = false;  // false: started
    double at = 0.0;     // real seconds
};

// Runs the screen animators on real time, after the tweens, and records every start and end.
class ScreenAnimations : public HostSystem {
public:
    void OnFrame(FramePhase phase) override;
    int Order() const override { return 50; }

    void Started(ScreenAnimator& a, ScreenAnimation kind);
    void Ended(ScreenAnimator& a, ScreenAnimation kind);
    const std::vector<ScreenAnimationRecord>& Records() const { return records_; }

private:
    std::vector<Ref<ScreenAnimator>> running_;
    std::vector<ScreenAnimationRecord> records_;
};

}  // namespace engine
