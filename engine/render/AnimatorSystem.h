#pragma once
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Advances every enabled animator once per frame, after the tweens and before LateUpdate, so
// that LateUpdate code sees this frame's states.
class AnimatorSystem : public HostSystem {
public:
    void OnFrame(FramePhase phase) override;
    int Order() const override { return 100; }
    void Add(Animator& a);
    void Remove(Animator& a);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
