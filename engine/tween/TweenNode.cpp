/*
 * Turns a time counted from the start of the delay into a position, then a loop, then an eased
 * factor handed to ApplyFactor. Step, Complete and the rewind of a started tween go through Goto,
 * which also runs Startup once and the update callback. Goto can leave the tween killed, so Step
 * and Complete test for that before Finish.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenNode::TweenNode(float duration, Ease ease, bool direct) : direct_(direct) {
    own_.clock.duration = duration > 0.f ? duration : 0.f;
    own_.clock.ease = ease;
    UpdateDirect();
}

void TweenNode::SetLoops(int loops, LoopType type) {
    C().loops = loops < 0 ? -1 : std::max(loops, 1);
    C().loopType = type;
}

void TweenNode::SetOnUpdate(std::function<void()> fn) {
    Calls().onUpdate = std::move(fn);
    // Apply, used by direct steps, runs no update callback, so having one clears the direct flag;
    // setting an empty function restores what the constructor asked for.
    UpdateDirect();
}

void TweenNode::SetTarget(const void* key, LifeSlots::Handle life) {
    targetKey_ = key;
    home_->targetLife = life;
}

double TweenNode::LoopsDuration() const {
    return TweenLoopsDuration(C());
}

void TweenNode::SeekPosition(double pos, bool /*callbacks*/) {
    C().position = pos;
    long long loop;
    double loopTime;
    Split(pos, loop, loopTime);
    ApplyFactor(EvaluateEase(C().ease, Progress(loop, loopTime), C().overshoot));
}

void TweenNode::GotoFull(double t, bool callbacks) {
    if (C().killed) return;
    auto keepAlive = shared_from_this();  // callbacks may drop the last handle
    Goto(t, callbacks);
}

// Callbacks may start tweens or kill this one: the state is read afresh after each.
void TweenNode::Goto(double t, bool callbacks) {
    if (!TargetAlive()) {
        Kill();
        return;
    }
    t = std::max(t, 0.0);
    C().delayElapsed = std::min(t, C().delay);
    // With a delay of 0.5, t = 0.3 is still waiting and t = 0.8 gives position 0.3.
    double pos = t - C().delay;
    if (pos < 0.0) {
        // Back inside the delay: a tween that already ran shows its start again.
        if (C().started && C().position > 0.0) SeekPosition(0.0, false);
        C().position = 0.0;
        C().completeFired = false;
        return;
    }
    double total = LoopsDuration();
    pos = std::min(pos, total);
    if (!C().started) {
        C().started = true;
        Startup();
    }
    SeekPosition(pos, callbacks);
    if (C().killed) return;
    if (callbacks && calls_ && calls_->onUpdate) calls_->onUpdate();
    if (C().killed) return;
    bool atEnd = std::isfinite(total) && pos >= total;
    if (!atEnd) {
        // Leaving the end rearms a nested tween's completion callback for the next time it gets
        // there.
        C().completeFired = false;
    } else if (C().nested && !C().completeFired) {
        C().completeFired = true;
        if (callbacks && calls_ && calls_->onComplete) calls_->onComplete();
    }
}

void TweenNode::Advance(double dt) {
    if (C().killed || !C().playing || C().nested) return;
    auto keepAlive = shared_from_this();
    Step(dt);
}

void TweenNode::Step(double dt) {
    if (C().killed || !C().playing || C().nested) return;
    double total = FullDuration();
    double t = FullTime() + std::max(dt, 0.0);
    // With a total of 2.5, a step of 0.2 from 2.4 shows exactly 2.5, then finishes.
    bool finish = std::isfinite(total) && t >= total;
    Goto(finish ? total : t, true);
    if (finish && !C().killed) Finish();
}

void TweenNode::Complete() {
    if (C().killed || C().nested) return;
    auto keepAlive = shared_from_this();
    double end = FullDuration();
    if (!std::isfinite(end)) {
        long long loop;
        double loopTime;
        Split(C().position, loop, loopTime);
        // Delay 1, duration 2 and position 5 fall in loop 2, counted from 0, so the end is 1 + 2 *
        // 3 = 7.
        end = C().delay + C().duration * static_cast<double>(loop + 1);
    }
    GotoFull(end, true);
    if (!C().killed) Finish();
}

void TweenNode::Finish() {
    C().completed = true;
    // Killed before the callback runs, so a Kill or Complete made inside it returns at once.
    Kill();
    if (!calls_) return;
    if (auto fn = std::move(calls_->onComplete)) fn();
}

void TweenNode::Kill() {
    if (C().killed) return;
    C().killed = true;
    OnKilled();
}

void TweenNode::Rewind() {
    if (C().killed || C().nested) return;
    C().playing = false;
    if (!C().started) {
        C().delayElapsed = 0.0;  // nothing shown yet: only the delay starts over
        return;
    }
    GotoFull(0.0, false);
}

}  // namespace engine
