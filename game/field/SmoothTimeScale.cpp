/*
 * Start records the current time scale and the target, and OnFrame moves between them in the tween
 * phase until the duration has passed. A new Start replaces a running ease without calling its
 * callback.
 */
#include "game/field/SmoothTimeScale.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Skirmora {

void SmoothTimeScale::Start(float target, float duration, std::function<void()> onComplete) {
    active_ = true;
    from_ = engine::Time::TimeScale();
    to_ = target;
    duration_ = duration;
    elapsed_ = 0.f;
    onComplete_ = std::move(onComplete);
}

void SmoothTimeScale::Kill() {
    active_ = false;
    onComplete_ = nullptr;
}

void SmoothTimeScale::OnFrame(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Tweens || !active_) return;
    elapsed_ += engine::Time::UnscaledDeltaTime();
    const float t = duration_ > 0.f ? std::min(elapsed_ / duration_, 1.f) : 1.f;
    // Fast at first, then slowing: from 1 to 0, half the time gives 0.75 and a scale of 0.25.
    const float eased = 1.f - (1.f - t) * (1.f - t);  // out-quad
    engine::Time::SetTimeScale(from_ + (to_ - from_) * eased);
    if (t < 1.f) return;
    active_ = false;
    // The state is cleared before the call, so the callback may Start another ease without losing
    // it.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

}  // namespace Skirmora
