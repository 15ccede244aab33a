#include "engine/render/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& a) {
    for (auto& r : animators_)
        if (r.Get() == &a) return;
    animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    for (auto& r : animators_)
        if (r.Get() == &a) r.Reset();
}

void AnimatorSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    animators_.erase(
        std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
        animators_.end());
    // By index: a transition's side effects may enable another animator.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                     : Time::DeltaTime());
    }
}

}  // namespace engine
