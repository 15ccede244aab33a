/*
 * Builds a timeline of child tweens and callbacks sorted by start time, then plays it as one
 * tween. Additions are checked by Editable or Accept, and tweens and callbacks go in through
 * Place, which also extends the duration. Playback enters at SeekPosition, which walks pass by
 * pass to the wanted time; TimelineAt turns a time into a playhead position and MoveTimeline
 * drives the items there. The playhead, the pass number and the fired flags must stay in step, so
 * a pass is finished before the next one re-arms the callbacks.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

bool SequenceNode::Editable(const char* operation) const {
    if (Killed()) {
        Log::Error(
            fmt::format("Tween sequence: cannot {} on a sequence that is no longer active", operation));
        return false;
    }
    if (Started()) {
        Log::Error(fmt::format("Tween sequence: cannot {} once the sequence has started", operation));
        return false;
    }
    return true;
}

bool SequenceNode::Accept(const std::shared_ptr<TweenNode>& tween, const char* operation) const {
    if (!Editable(operation)) return false;
    const char* problem = nullptr;
    // The null test comes first because the others dereference the tween. Contains also finds this
    // sequence deeper down, where nesting would close a cycle, and an endless tween would leave no
    // finite time for the next Append.
    if (!tween)
        problem = "an empty tween handle";
    else if (tween.get() == this || tween->Contains(this))
        problem = "a sequence into itself";
    else if (tween->Killed())
        problem = "a tween that is no longer active";
    else if (tween->Nested())
        problem = "a tween that is already in a sequence";
    else if (tween->Started() || tween->FullTime() > 0.0)
        problem = "a tween that has already started";
    else if (!std::isfinite(tween->LoopsDuration()))
        problem = "a tween with endless loops";
    if (!problem) return true;
    Log::Error(fmt::format("Tween sequence: cannot {} {}", operation, problem));
    return false;
}

// Among items at the same time, upper_bound keeps the order of adding, while first puts the item
// ahead of them. The duration only grows: with A (2 s) at 0 and B (3 s) appended at 2 it is 5, and
// joining C (1 s) at 2 ends at 3 and leaves it at 5.
void SequenceNode::Place(Item item, bool first) {
    auto byTime = [](const Item& a, const Item& b) { return a.at < b.at; };
    auto where = first ? std::lower_bound(items_.begin(), items_.end(), item, byTime)
                       : std::upper_bound(items_.begin(), items_.end(), item, byTime);
    if (item.tween) {
        item.tween->MarkNested();
        C().duration = std::max(C().duration, item.at + item.tween->FullDuration());
    } else {
        C().duration = std::max(C().duration, item.at);
    }
    lastStart_ = item.at;
    items_.insert(where, std::move(item));
}

void SequenceNode::Shift(double seconds) {
    for (Item& item : items_) item.at += seconds;
    lastStart_ += seconds;
    C().duration += seconds;
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween, "append")) return false;
    Place({C().duration, tween, {}, false});
    return true;
}

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween, "join")) return false;
    Place({lastStart_, tween, {}, false});
    return true;
}

bool SequenceNode::Insert(double at, const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween, "insert")) return false;
    Place({std::max(at, 0.0), tween, {}, false});
    return true;
}

bool SequenceNode::Prepend(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween, "prepend")) return false;
    // Shifting comes before placing, or the new tween would be moved along with the others.
    Shift(tween->FullDuration());
    Place({0.0, tween, {}, false}, true);
    return true;
}

bool SequenceNode::AppendInterval(double seconds) {
    if (!Editable("append an interval")) return false;
    // The interval counts as the last item: with a duration of 5 and an interval of 2, a Join then
    // lands at 5 and an Append at 7.
    lastStart_ = C().duration;
    C().duration += std::max(seconds, 0.0);
    return true;
}

bool SequenceNode::PrependInterval(double seconds) {
    if (!Editable("prepend an interval")) return false;
    Shift(std::max(seconds, 0.0));
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> fn) {
    if (!Editable("append a callback")) return false;
    Place({C().duration, nullptr, std::move(fn), false});
    return true;
}

bool SequenceNode::InsertCallback(double at, std::function<void()> fn) {
    if (!Editable("insert a callback")) return false;
    Place({std::max(at, 0.0), nullptr, std::move(fn), false});
    return true;
}

int SequenceNode::KillNested(const void* key) {
    int count = 0;
    for (Item& item : items_) {
        if (!item.tween || item.tween->Killed()) continue;
        if (key && item.tween->TargetKey() == key) {
            item.tween->Kill();
            ++count;
        } else {
            count += item.tween->KillNested(key);
        }
    }
    return count;
}

bool SequenceNode::Contains(const TweenNode* node) const {
    for (const Item& item : items_)
        if (item.tween && (item.tween.get() == node || item.tween->Contains(node))) return true;
    return false;
}

void SequenceNode::OnKilled() {
    for (Item& item : items_)
        if (item.tween) item.tween->Kill();
}

// The exact comparison works because the turning point is the clamped playhead, 0 or the duration
// itself, and an appended callback took its time from that same duration.
void SequenceNode::ResetCallbacks(bool yoyoTurn, double turningPoint) {
    for (Item& item : items_) item.fired = yoyoTurn && item.at == turningPoint;
}

// The direction of movement can differ from that of the pass, as when an ease swings back. Moving
// backwards visits the items last to first, so where several write one value, the earliest has the
// final word.
void SequenceNode::MoveTimeline(double to, bool passForward, bool callbacks) {
    to = std::clamp(to, 0.0, C().duration);
    const bool forward = to >= timeline_;
    timeline_ = to;
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        if (item.tween) {
            TweenNode& child = *item.tween;
            if (child.Killed()) continue;
            if (!child.Started() && !(passForward && forward && to >= item.at)) continue;  // not reached
            // The clamp finishes items that a long step jumps over: for a 1 s tween at 2, moving
            // from 1.5 to 4 gives 1, its end.
            double target = std::clamp(to - item.at, 0.0, child.FullDuration());
            // A child already there is not applied again, so a finished one does not overwrite
            // what a later item has written.
            if (child.Started() && target == child.FullTime()) continue;
            child.GotoFull(target, callbacks);
        } else if (callbacks && !item.fired && (passForward ? item.at <= to : item.at >= to)) {
            // Marked before the call, so a callback that moves the timeline again does not run
            // itself twice.
            item.fired = true;
            if (item.callback) item.callback();
        }
        if (Killed()) return;
    }
}

double SequenceNode::TimelineAt(long long loop, double loopTime) const {
    // Linear timelines stay in double so that slots meet exactly.
    if (C().ease == Ease::Linear) return Forward(loop) ? loopTime : C().duration - loopTime;
    // Progress is already reversed on backward loops, and MoveTimeline clamps a result outside the
    // timeline.
    return C().duration * EvaluateEase(C().ease, Progress(loop, loopTime), C().overshoot);
}

// With a 2 s timeline and 3 restarting loops, going from 1.5 to 4.5 plays to 2, jumps to 0, plays
// to 2, jumps to 0 and stops at 0.5 in pass 2. Callbacks of skipped passes thus still run.
void SequenceNode::SeekPosition(double pos, bool callbacks) {
    if (pos < C().position) {
        // Backwards: undo to the start of the first pass, then play forward to pos.
        MoveTimeline(0.0, false, false);
        if (Killed()) return;
        pass_ = 0;
        C().position = 0.0;
        ResetCallbacks(false, 0.0);
    }
    while (true) {
        long long loop;
        double loopTime;
        Split(pos, loop, loopTime);
        if (loop <= pass_) {
            MoveTimeline(TimelineAt(loop, loopTime), Forward(loop), callbacks);
            break;
        }
        // Finish the running pass, then start the next one.
        MoveTimeline(Forward(pass_) ? C().duration : 0.0, Forward(pass_), callbacks);
        if (Killed()) return;
        ++pass_;
        if (GetLoopType() == LoopType::Restart) {
            // The jump back is silent and comes before re-arming; a yoyo needs no jump, as its
            // next pass starts where this one ended.
            MoveTimeline(0.0, false, false);
            if (Killed()) return;
            ResetCallbacks(false, 0.0);
        } else {
            ResetCallbacks(true, timeline_);
        }
    }
    C().position = pos;
}

}  // namespace engine
