#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenNode;

// A handle to a running tween (or none). Copies refer to the same tween. A tween runs from the
// frame it is made in, completes by itself at its end and is then inactive; every operation on an
// empty or inactive handle does nothing. Setters return the handle so they chain. A tween placed
// in a sequence is played by it: Complete, Rewind, Play and Pause leave it alone, and Kill makes
// the sequence skip it from then on.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    // Not yet completed or killed, and its target not destroyed (a paused tween is active).
    bool IsActive() const;
    bool IsPlaying() const;
    // Reached its end (by time or through Complete).
    bool IsComplete() const;

    // Inactive at once; with complete, it first jumps to its end and runs its completion callback.
    void Kill(bool complete = false);
    // To the end (the end of the running loop for endless loops), completion callback, inactive.
    void Complete();
    // Back to the start values and the start of the delay, paused; Play resumes it.
    void Rewind();
    void Restart();
    void Play();
    void Pause();

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // loops -1: endless. Yoyo counts each direction as one loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, running while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> fn);
    // After every step that moved the tween.
    Tween& OnUpdate(std::function<void()> fn);
    // Binds the tween to a target for the by-target operations; an engine object also stops it
    // (silently) when destroyed.
    template <class T>
    Tween& SetTarget(const T& target) {
        BindTarget(TweenTarget::Of(target));
        return *this;
    }
    // Stops the tween silently when owner is destroyed.
    Tween& SetLink(const Object& owner);

    // Seconds, without the delay; includeLoops false gives one loop.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    Ease GetEase() const;
    bool IsUnscaled() const;

    bool operator==(const Tween& other) const { return node_ == other.node_; }
    const std::shared_ptr<TweenNode>& Node() const { return node_; }

protected:
    void BindTarget(const TweenTarget& target);
    // Loops and delay fix a tween's slot in its sequence: they cannot change once it is placed.
    bool Retimable(const char* what) const;

    std::shared_ptr<TweenNode> node_;
};

}  // namespace engine
