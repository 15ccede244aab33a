#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceNode;

// A handle to a tween sequence: a timeline of tweens and callbacks played as one tween. Append
// places a tween after everything so far, Join at the start of the item added last (intervals
// and callbacks included), Insert at a time; intervals move the end (or, prepended, everything).
// It is built in the frame it is made in: once it has started, additions are refused with an
// error in the log. Callbacks run once per pass, also on the backward passes of a yoyo.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceNode> node);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The tween setters, returning the sequence. A sequence's ease (linear by default) shapes its
    // whole timeline.
    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaled);
    Sequence& SetDelay(float seconds);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    template <class T>
    Sequence& SetTarget(const T& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(const Object& owner);

private:
    SequenceNode* Seq(const char* operation) const;
};

}  // namespace engine
