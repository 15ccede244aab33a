/*
 * Forwards the building calls of a sequence handle to its shared SequenceNode and returns the
 * handle, so that calls chain. Additions go through Seq, which logs an error and yields null for
 * an empty handle; the node itself refuses and logs what it cannot place, so its bool result is
 * dropped here. The setters repeat those of Tween to return Sequence&, and on an empty handle they
 * stay silent.
 */
#include "engine/tween/Sequence.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/SequenceNode.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceNode> node) : Tween(std::move(node)) {}

// The cast relies on the node having come in through the constructor, which takes a SequenceNode.
// Null stays null, so callers test the result. The operation is a verb phrase that completes the
// logged sentence.
SequenceNode* Sequence::Seq(const char* operation) const {
    if (!node_) Log::Error(fmt::format("Tween sequence: cannot {} on an empty sequence handle", operation));
    return static_cast<SequenceNode*>(node_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Seq("append")) s->Append(tween.Node());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Seq("join")) s->Join(tween.Node());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = Seq("insert")) s->Insert(at, tween.Node());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* s = Seq("prepend")) s->Prepend(tween.Node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq("append an interval")) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq("prepend an interval")) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq("append a callback")) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq("insert a callback")) s->InsertCallback(at, std::move(fn));
    return *this;
}

// The Tween setter alone would return a Tween&, on which a chain could not go on to Append or
// Join.
Sequence& Sequence::SetEase(Ease ease, float overshoot) {
    Tween::SetEase(ease, overshoot);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
}

Sequence& Sequence::SetLink(const Object& owner) {
    Tween::SetLink(owner);
    return *this;
}

}  // namespace engine
