#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TweenNode::TweenNode(float duration, Ease ease) : duration_(duration > 0.f ? duration : 0.f), ease_(ease) {}

void TweenNode::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenNode::SetTarget(const void* key, std::shared_ptr<LifeToken> life) {
    targetKey_ = key;
    targetLife_ = std::move(life);
}

double TweenNode::LoopsDuration() const {
    if (loops_ < 0) return duration_ > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return duration_ * loops_;
}

bool TweenNode::TargetAlive() const {
    if (targetLife_ && !targetLife_->alive) return false;
    if (link_ && !link_->alive) return false;
    return true;
}

void TweenNode::Split(double pos, long long& loop, double& loopTime) const {
    if (duration_ <= 0.0) {
        loop = loops_ < 0 ? 0 : loops_ - 1;
        loopTime = 0.0;
        return;
    }
    if (loops_ >= 0 && pos >= duration_ * loops_) {
        loop = loops_ - 1;
        loopTime = duration_;
        return;
    }
    double index = std::floor(pos / duration_);
    loop = static_cast<long long>(index);
    loopTime = std::clamp(pos - index * duration_, 0.0, duration_);
}

float TweenNode::Progress(long long loop, double loopTime) const {
    float p = duration_ <= 0.0 ? 1.f : static_cast<float>(loopTime / duration_);
    p = std::clamp(p, 0.f, 1.f);
    return Forward(loop) ? p : 1.f - p;
}

void TweenNode::SeekPosition(double pos, bool /*callbacks*/) {
    position_ = pos;
    long long loop;
    double loopTime;
    Split(pos, loop, loopTime);
    ApplyFactor(EvaluateEase(ease_, Progress(loop, loopTime), overshoot_));
}

void TweenNode::GotoFull(double t, bool callbacks) {
    if (killed_) return;
    auto keepAlive = shared_from_this();  // callbacks may drop the last handle
    Goto(t, callbacks);
}

void TweenNode::Goto(double t, bool callbacks) {
    if (!TargetAlive()) {
        Kill();
        return;
    }
    t = std::max(t, 0.0);
    delayElapsed_ = std::min(t, delay_);
    double pos = t - delay_;
    if (pos < 0.0) {
        // Back inside the delay: a tween that already ran shows its start again.
        if (started_ && position_ > 0.0) SeekPosition(0.0, false);
        position_ = 0.0;
        completeFired_ = false;
        return;
    }
    double total = LoopsDuration();
    pos = std::min(pos, total);
    if (!started_) {
        started_ = true;
        Startup();
    }
    SeekPosition(pos, callbacks);
    if (killed_) return;
    if (callbacks && calls_ && calls_->onUpdate) calls_->onUpdate();
    if (killed_) return;
    bool atEnd = std::isfinite(total) && pos >= total;
    if (!atEnd) {
        completeFired_ = false;
    } else if (nested_ && !completeFired_) {
        completeFired_ = true;
        if (callbacks && calls_ && calls_->onComplete) calls_->onComplete();
    }
}

void TweenNode::Advance(double dt) {
    if (killed_ || !playing_ || nested_) return;
    auto keepAlive = shared_from_this();
    Step(dt);
}

void TweenNode::Step(double dt) {
    if (killed_ || !playing_ || nested_) return;
    double total = FullDuration();
    double t = FullTime() + std::max(dt, 0.0);
    bool finish = std::isfinite(total) && t >= total;
    Goto(finish ? total : t, true);
    if (finish && !killed_) Finish();
}

void TweenNode::Complete() {
    if (killed_ || nested_) return;
    auto keepAlive = shared_from_this();
    double end = FullDuration();
    if (!std::isfinite(end)) {
        long long loop;
        double loopTime;
        Split(position_, loop, loopTime);
        end = delay_ + duration_ * static_cast<double>(loop + 1);
    }
    GotoFull(end, true);
    if (!killed_) Finish();
}

void TweenNode::Finish() {
    completed_ = true;
    Kill();
    if (!calls_) return;
    if (auto fn = std::move(calls_->onComplete)) fn();
}

void TweenNode::Kill() {
    if (killed_) return;
    killed_ = true;
    OnKilled();
}

void TweenNode::Rewind() {
    if (killed_ || nested_) return;
    playing_ = false;
    if (!started_) {
        delayElapsed_ = 0.0;  // nothing shown yet: only the delay starts over
        return;
    }
    GotoFull(0.0, false);
}

}  // namespace engine
