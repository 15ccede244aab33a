/*
 * Animators enter the running list through Started and are advanced each Tweens phase until they
 * stop playing. Ended only writes a record; OnFrame does the removal.
 */
#include "engine/services/ScreenAnimations.h"

#include <algorithm>

#include "engine/core/History.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void ScreenAnimations::Started(ScreenAnimator& a, ScreenAnimation kind) {
    AppendToHistory(records_,
                    ScreenAnimationRecord{a.sceneObject().Name(), kind, false, Time::UnscaledNow()});
    // A second entry would advance the animator twice per frame.
    for (auto& r : running_)
        if (r.Get() == &a) return;
    running_.emplace_back(&a);
}

void ScreenAnimations::Ended(ScreenAnimator& a, ScreenAnimation kind) {
    AppendToHistory(records_, ScreenAnimationRecord{a.sceneObject().Name(), kind, true, Time::UnscaledNow()});
}

void ScreenAnimations::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    float dt = Time::UnscaledDeltaTime();
    // A callback may start other animations: walk a snapshot.
    auto snapshot = running_;
    for (auto& r : snapshot)
        if (ScreenAnimator* a = r.Get()) a->Advance(dt);
    // Pruning after the callbacks keeps an animator that its callback restarted.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](const Ref<ScreenAnimator>& r) { return !r || !r->IsPlaying(); }),
                   running_.end());
}

}  // namespace engine
