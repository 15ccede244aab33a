#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// The timing core of a tween: delay, duration, loops, ease, play state and callbacks. Handles
// (Tween, Sequence) share one; the tween manager drives the top-level ones and a sequence drives
// the ones it holds. Times are kept in double so that long infinite loops keep their precision.
class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    TweenNode(float duration, Ease ease);
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // ---- settings
    void SetEase(Ease ease, float overshoot) {
        ease_ = ease;
        overshoot_ = overshoot;
    }
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds) { delay_ = seconds > 0.f ? seconds : 0.f; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetOnComplete(std::function<void()> fn) { Calls().onComplete = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn) { Calls().onUpdate = std::move(fn); }
    // key identifies the target for the by-target operations; life, when given, kills the tween
    // silently once it reads dead.
    void SetTarget(const void* key, std::shared_ptr<LifeToken> life);
    void SetLink(std::shared_ptr<LifeToken> life) { link_ = std::move(life); }

    Ease GetEase() const { return ease_; }
    float Overshoot() const { return overshoot_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    float Delay() const { return static_cast<float>(delay_); }
    float Duration() const { return static_cast<float>(duration_); }
    bool Unscaled() const { return unscaled_; }
    const void* TargetKey() const { return targetKey_; }

    // Duration of all loops (infinite for endless loops), and the same with the delay.
    double LoopsDuration() const;
    double FullDuration() const { return delay_ + LoopsDuration(); }
    // Time into the loops, and the same with the elapsed part of the delay.
    double Position() const { return position_; }
    double FullTime() const { return delayElapsed_ + position_; }

    // ---- state
    bool Killed() const { return killed_; }
    bool Completed() const { return completed_; }
    bool Playing() const { return playing_ && !killed_; }
    bool Started() const { return started_; }
    bool Nested() const { return nested_; }
    bool TargetAlive() const;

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
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }

    // ---- driving (sequences, and the control above)
    // Puts the tween at time t counted from the start of its delay. A nested tween runs its
    // completion callback when it reaches its end; a top-level one leaves that to its driver.
    void GotoFull(double t, bool callbacks);
    void MarkNested() { nested_ = true; }

    // Kills tweens inside this one (sequences) bound to key; returns how many.
    virtual int KillNested(const void* /*key*/) { return 0; }
    virtual bool Contains(const TweenNode* /*node*/) const { return false; }

protected:
    // Reads the start values, the first time the tween is reached.
    virtual void Startup() {}
    // Shows the state at a position in the loops (0 ≤ pos ≤ LoopsDuration()).
    virtual void SeekPosition(double pos, bool callbacks);
    // Shows the eased factor (0 at the start value, 1 at the end value).
    virtual void ApplyFactor(float /*eased*/) {}
    virtual void OnKilled() {}

    // Which loop a position falls in and the time into it; the end of the last loop belongs to it.
    void Split(double pos, long long& loop, double& loopTime) const;
    // Linear progress of a loop in [0, 1], reversed on the backward loops of a yoyo.
    float Progress(long long loop, double loopTime) const;
    bool Forward(long long loop) const { return loopType_ == LoopType::Restart || loop % 2 == 0; }

    double duration_;
    double position_ = 0.0;
    Ease ease_;
    float overshoot_ = kDefaultOvershoot;

private:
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

    double delay_ = 0.0;
    double delayElapsed_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool nested_ = false;
    bool completeFired_ = false;
    const void* targetKey_ = nullptr;
    std::shared_ptr<LifeToken> targetLife_;
    std::shared_ptr<LifeToken> link_;
    std::unique_ptr<Callbacks> calls_;
};

}  // namespace engine
