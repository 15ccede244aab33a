/*
 * Passes each call on a tween handle to the shared node, so that copies of the handle act on the
 * same tween. An empty handle ignores commands and answers queries with neutral values. A tween
 * inside a sequence is driven by its parent, so Play, Pause and Restart skip it here, and changes
 * to its loops or delay are refused with an error.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenNode.h"

namespace engine {

bool Tween::IsActive() const {
    // The target's life is read directly, so a tween with a dead target is inactive even while its
    // node is not yet marked killed.
    return node_ && !node_->Killed() && node_->TargetAlive();
}
bool Tween::IsPlaying() const {
    return node_ && node_->Playing();
}
bool Tween::IsComplete() const {
    return node_ && node_->Completed();
}

void Tween::Kill(bool complete) {
    if (!node_) return;
    // Complete leaves a nested tween alone, so it must be killed plainly or its sequence would go
    // on playing it.
    if (complete && !node_->Nested())
        node_->Complete();
    else
        node_->Kill();
}

void Tween::Complete() {
    if (node_) node_->Complete();
}

void Tween::Rewind() {
    if (node_) node_->Rewind();
}

void Tween::Restart() {
    if (!node_ || node_->Killed() || node_->Nested()) return;
    // Rewind leaves the tween paused, so Play has to follow it.
    node_->Rewind();
    node_->Play();
}

void Tween::Play() {
    if (node_ && !node_->Nested()) node_->Play();
}

void Tween::Pause() {
    if (node_ && !node_->Nested()) node_->Pause();
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (node_) node_->SetEase(ease, overshoot);
    return *this;
}

// The sequence added the tween's full duration to its own when placing it and does not measure it
// again.
bool Tween::Retimable(const char* what) const {
    if (!node_) return false;
    if (!node_->Nested()) return true;
    Log::Error(fmt::format("Tween: cannot change the {} of a tween inside a sequence", what));
    return false;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Retimable("loops")) node_->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (node_) node_->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Retimable("delay")) node_->SetDelay(seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (node_) node_->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (node_) node_->SetOnUpdate(std::move(fn));
    return *this;
}

void Tween::BindTarget(const TweenTarget& target) {
    if (node_) node_->SetTarget(target.key, target.life);
}

Tween& Tween::SetLink(const Object& owner) {
    if (node_) node_->SetLink(owner.LifeSlot());
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!node_) return 0.f;
    // Endless loops give infinity, which the cast to float keeps.
    return includeLoops ? static_cast<float>(node_->LoopsDuration()) : node_->Duration();
}

float Tween::Elapsed(bool includeLoops) const {
    if (!node_) return 0.f;
    double pos = node_->Position();
    if (!includeLoops && node_->Duration() > 0.f) {
        double d = node_->Duration();
        // A finished tween would otherwise read 0, since its position is a whole number of loops:
        // at 4 s with 2 s loops fmod gives 0, while 5 s gives 1.
        if (node_->Completed()) return node_->Duration();
        pos = std::fmod(pos, d);
    }
    return static_cast<float>(pos);
}

float Tween::Delay() const {
    return node_ ? node_->Delay() : 0.f;
}
int Tween::Loops() const {
    return node_ ? node_->Loops() : 0;
}
Ease Tween::GetEase() const {
    return node_ ? node_->GetEase() : Ease::OutQuad;
}
bool Tween::IsUnscaled() const {
    return node_ && node_->Unscaled();
}

}  // namespace engine
