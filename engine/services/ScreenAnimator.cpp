/*
 * PlayIntro and PlayOutro both go through Begin, which resets the clock and registers with
 * ScreenAnimations. That system then calls Advance until the duration is reached, where the end is
 * recorded and the callback runs.
 */
#include "engine/services/ScreenAnimator.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ScreenAnimations.h"

namespace engine {

void ScreenAnimator::PlayIntro(std::function<void()> onDone) {
    shown_ = true;
    ++introCount_;
    Begin(ScreenAnimation::Intro, introDuration, std::move(onDone));
}

void ScreenAnimator::PlayOutro(std::function<void()> onDone) {
    ++outroCount_;
    Begin(ScreenAnimation::Outro, outroDuration, std::move(onDone));
}

void ScreenAnimator::Begin(ScreenAnimation kind, float duration, std::function<void()> onDone) {
    playing_ = kind;
    elapsed_ = 0.f;
    duration_ = std::max(0.f, duration);
    onDone_ = std::move(onDone);
    Host::Current().System<ScreenAnimations>().Started(*this, kind);
}

void ScreenAnimator::Stop() {
    playing_ = ScreenAnimation::None;
    onDone_ = nullptr;
}

float ScreenAnimator::Progress() const {
    if (!IsPlaying()) return 0.f;
    // A zero duration counts as complete at once, though the callback still waits for the next
    // Advance.
    return duration_ > 0.f ? std::min(1.f, elapsed_ / duration_) : 1.f;
}

void ScreenAnimator::Advance(float realSeconds) {
    if (!IsPlaying()) return;
    elapsed_ += realSeconds;
    if (elapsed_ < duration_) return;
    ScreenAnimation done = playing_;
    // State is cleared and the callback moved out before it runs, so it can start a new animation
    // without having it wiped afterwards.
    playing_ = ScreenAnimation::None;
    auto callback = std::move(onDone_);
    onDone_ = nullptr;
    if (done == ScreenAnimation::Outro) {
        shown_ = false;
        if (deactivateOnOutroEnd) sceneObject().SetActive(false);
    }
    Host::Current().System<ScreenAnimations>().Ended(*this, done);
    if (callback) callback();
}

void ScreenAnimator::OnEnable() {
    if (playIntroOnEnable) PlayIntro();
}

void ScreenAnimator::OnDestroy() {
    Stop();
}

}  // namespace engine
