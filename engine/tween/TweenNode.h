#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenManager;

// The timing core of a tween: delay, duration, loops, ease, play state and callbacks. Handles
// (Tween, Sequence) share one; the tween manager drives the top-level ones and a sequence drives
// the ones it holds. What a step touches (TweenHome) lives in the manager's storage while the
// manager drives the tween, and in the tween itself before and after.
class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    TweenNode(float duration, Ease ease, bool direct = true);
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // ---- settings
    void SetEase(Ease ease, float overshoot) {
        C().ease = ease;
        C().overshoot = overshoot;
    }
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds) { C().delay = seconds > 0.f ? seconds : 0.f; }
    void SetUnscaled(bool unscaled) { C().unscaled = unscaled; }
    void SetOnComplete(std::function<void()> fn) { Calls().onComplete = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn);
    // key identifies the target for the by-target operations; life, when given, kills the tween
    // silently once it reads dead.
    void SetTarget(const void* key, LifeSlots::Handle life);
    void SetLink(LifeSlots::Handle life) { home_->link = life; }

    Ease GetEase() const { return C().ease; }
    float Overshoot() const { return C().overshoot; }
    int Loops() const { return C().loops; }
    LoopType GetLoopType() const { return C().loopType; }
    float Delay() const { return static_cast<float>(C().delay); }
    float Duration() const { return static_cast<float>(C().duration); }
    bool Unscaled() const { return C().unscaled; }
    const void* TargetKey() const { return targetKey_; }

    // Duration of all loops (infinite for endless loops), and the same with the delay.
    double LoopsDuration() const;
    double FullDuration() const { return C().delay + LoopsDuration(); }
    // Time into the loops, and the same with the elapsed part of the delay.
    double Position() const { return C().position; }
    double FullTime() const { return C().delayElapsed + C().position; }

    // ---- state
    bool Killed() const { return C().killed; }
    bool Completed() const { return C().completed; }
    bool Playing() const { return C().playing && !C().killed; }
    bool Started() const { return C().started; }
    bool Nested() const { return C().nested; }
    bool TargetAlive() const { return LifeSlots::Alive(home_->targetLife) && LifeSlots::Alive(home_->link); }

    // ---- control of a top-level tween
    void Advance(double dt);
    // Advance for a driver that holds the tween while it runs (the tween manager): the same,
    // without taking a reference of its own.
    void Step(double dt);
    // To the end (the end of the running loop for endless loops), then the completion callback.
    void Complete();
    // Inactive for good; no callback runs.
    void Kill();
    // Back to the start, delay included, and paused.
    void Rewind();
    void Play() { C().playing = true; }
    void Pause() { C().playing = false; }

    // ---- driving (sequences, and the control above)
    // Puts the tween at time t counted from the start of its delay. A nested tween runs its
    // completion callback when it reaches its end; a top-level one leaves that to its driver.
    void GotoFull(double t, bool callbacks);
    void MarkNested() { C().nested = true; }

    // Kills tweens inside this one (sequences) bound to key; returns how many.
    virtual int KillNested(const void* /*key*/) { return 0; }
    virtual bool Contains(const TweenNode* /*node*/) const { return false; }

    // ---- for the manager's direct steps (TweenHome::direct)
    void Begin() { Startup(); }
    void Apply(float eased) { ApplyFactor(eased); }

protected:
    // Reads the start values, the first time the tween is reached.
    virtual void Startup() {}
    // Shows the state at a position in the loops (0 ≤ pos ≤ LoopsDuration()).
    virtual void SeekPosition(double pos, bool callbacks);
    // Shows the eased factor (0 at the start value, 1 at the end value).
    virtual void ApplyFactor(float /*eased*/) {}
    virtual void OnKilled() {}

    TweenClock& C() { return home_->clock; }
    const TweenClock& C() const { return home_->clock; }
    TweenChannelData& Channel() { return home_->channel; }

    // Which loop a position falls in and the time into it; the end of the last loop belongs to it.
    void Split(double pos, long long& loop, double& loopTime) const { TweenSplit(C(), pos, loop, loopTime); }
    // Linear progress of a loop in [0, 1], reversed on the backward loops of a yoyo.
    float Progress(long long loop, double loopTime) const { return TweenProgress(C(), loop, loopTime); }
    bool Forward(long long loop) const { return TweenForward(C(), loop); }

private:
    friend class TweenManager;

    // Kept apart: most tweens have none, and a step reads the node's other fields only.
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
    };
    Callbacks& Calls() {
        if (!calls_) calls_ = std::make_unique<Callbacks>();
        return *calls_;
    }
    void Finish();
    // GotoFull for a caller that holds the tween.
    void Goto(double t, bool callbacks);
    void UpdateDirect() { C().direct = direct_ && !(calls_ && calls_->onUpdate); }
    // The manager moves the step state into its storage and back.
    void Rehome(TweenHome* home) { home_ = home ? home : &own_; }
    TweenHome& Home() { return *home_; }

    TweenHome own_;
    TweenHome* home_ = &own_;
    bool direct_;
    const void* targetKey_ = nullptr;
    std::unique_ptr<Callbacks> calls_;
};

}  // namespace engine
