/*
 * Turns taps and drags into engine touch input, one gesture at a time. A tap is handed over whole
 * and keeps the finger busy for a few frames, while Drag only presses down and Feed carries it on.
 * Without Feed a drag would never lift and Ready would stay false.
 */
#include "app/bots/FieldFinger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace app {

namespace {
// A tap: press frame, release frame, then a frame with the finger up.
constexpr long kFramesPerTap = 3;
}  // namespace

bool FieldFinger::Ready() const {
    return !dragging_ && engine::Time::FrameCount() >= busyUntil_;
}

bool FieldFinger::Tap(glm::vec2 position) {
    if (!Ready()) return false;
    engine::Input::Tap(position);
    busyUntil_ = engine::Time::FrameCount() + kFramesPerTap;
    ++taps_;
    if (onTap) onTap(position);
    return true;
}

bool FieldFinger::Drag(glm::vec2 from, glm::vec2 to, int moveFrames) {
    if (!Ready()) return false;
    dragging_ = true;
    from_ = from;
    to_ = to;
    // At least one move, which also keeps Feed from dividing by zero.
    steps_ = std::max(1, moveFrames);
    step_ = 0;
    engine::Input::TouchBegin(0, from);
    ++drags_;
    if (onDrag) onDrag(from, to, steps_);
    return true;
}

void FieldFinger::Feed() {
    if (!dragging_) return;
    ++step_;
    // With steps_ at 4, four calls move to 0.25, 0.5, 0.75 and 1 of the way, and the fifth lifts
    // at to_.
    if (step_ <= steps_) {
        const float t = static_cast<float>(step_) / static_cast<float>(steps_);
        engine::Input::TouchMove(0, from_ + (to_ - from_) * t);
        return;
    }
    engine::Input::TouchEnd(0, to_);
    dragging_ = false;
    busyUntil_ = engine::Time::FrameCount() + 2;
}

}  // namespace app
