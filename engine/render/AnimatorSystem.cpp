#include "engine/render/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace engine {

// An animator's slot is right while it is listed (the frame's compaction moves it along); a
// stale one names another entry or a gone one, which the checks below tell apart.
void AnimatorSystem::Add(Animator& a) {
    const std::size_t at = a.systemSlot_;
    if (at < animators_.size() && animators_[at].RefersTo(&a) && animators_[at].Get()) return;
    a.systemSlot_ = animators_.size();
    animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    const std::size_t at = a.systemSlot_;
    if (at < animators_.size() && animators_[at].RefersTo(&a)) {
        animators_[at].Reset();
        ++removed_;
    }
}

std::shared_ptr<const Animator::Links> AnimatorSystem::Share(const AnimatorController& controller,
                                                             Animator::Links links) {
    for (auto& [c, kept] : shared_)
        if (c == &controller) {
            if (*kept != links) kept = std::make_shared<const Animator::Links>(std::move(links));
            return kept;
        }
    shared_.emplace_back(&controller, std::make_shared<const Animator::Links>(std::move(links)));
    return shared_.back().second;
}

void AnimatorSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    // Swept only after removals: the advancing loop skips empty places anyway, and a frame
    // without any reads each animator once.
    if (removed_ > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < animators_.size(); ++i) {
            Animator* a = animators_[i].Get();
            if (!a) continue;
            if (kept != i) {
                animators_[kept] = std::move(animators_[i]);
                a->systemSlot_ = kept;
            }
            ++kept;
        }
        animators_.resize(kept);
        removed_ = 0;
    }
    // By index: a transition's side effects may enable another animator.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                     : Time::DeltaTime());
    }
}

}  // namespace engine
