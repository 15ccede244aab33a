#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace engine {

// Advances every enabled animator once per frame, after the tweens and before LateUpdate, so
// that LateUpdate code sees this frame's states.
class AnimatorSystem : public HostSystem {
public:
    void OnFrame(FramePhase phase) override;
    int Order() const override { return 100; }
    void Add(Animator& a);
    void Remove(Animator& a);
    // The links an animator worked out for its controller, as one copy shared by every animator
    // whose links came out the same, so that a frame reads them from one place.
    std::shared_ptr<const Animator::Links> Share(const AnimatorController& controller, Animator::Links links);

private:
    std::vector<Ref<Animator>> animators_;
    std::size_t removed_ = 0;  // places emptied since the last sweep
    // The last links shared per controller; compared whole, so a controller at a reused address
    // or one edited since only gets links of its own.
    std::vector<std::pair<const AnimatorController*, std::shared_ptr<const Animator::Links>>> shared_;
};

}  // namespace engine
