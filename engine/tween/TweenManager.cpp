#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/ChannelTween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace {

// One frame of a playing tween that has started, has no update callback and does not reach its
// end, with its target alive: the same work as TweenNode::Step, in place. Returns false, having
// changed nothing, for every other case, which the tween then steps itself. Flattened: the ease
// and the channel write are inlined into the frame loop. step is the frame's time, not below 0.
[[gnu::flatten]] inline bool StepInPlace(TweenHome& h, const std::shared_ptr<TweenNode>& node, double step) {
    TweenClock& c = h.clock;
    if (!c.started) return false;
    const double loopsTotal = TweenLoopsDuration(c);
    double pos;
    if (c.delay == 0.0 && c.delayElapsed == 0.0) {
        // Without a delay, (0 + position) + step - 0 is position + step exactly, and the delay
        // part stays 0.
        pos = c.position + step;
        if (std::isfinite(loopsTotal) && pos >= loopsTotal) return false;
        if (!LifeSlots::Alive(h.targetLife) || !LifeSlots::Alive(h.link)) return false;
        if (pos < 0.0) return false;
    } else {
        const double total = c.delay + loopsTotal;
        const double t = (c.delayElapsed + c.position) + step;
        if (std::isfinite(total) && t >= total) return false;
        if (!LifeSlots::Alive(h.targetLife) || !LifeSlots::Alive(h.link)) return false;
        pos = t - c.delay;
        if (pos < 0.0) return false;
        c.delayElapsed = std::min(t, c.delay);
        pos = std::min(pos, loopsTotal);
    }
    c.position = pos;
    long long loop;
    double loopTime;
    TweenSplit(c, pos, loop, loopTime);
    const float eased = EvaluateEase(c.ease, TweenProgress(c, loop, loopTime), c.overshoot);
    if (h.channel.kind != TweenChannel::Custom) {
        // A transform write runs no code of the tween's: it stays as it is.
        ChannelTween::Write(h.channel, eased);
        if (!(std::isfinite(loopsTotal) && pos >= loopsTotal)) c.completeFired = false;
        return true;
    }
    node->Apply(eased);
    if (c.killed) return true;
    if (!(std::isfinite(loopsTotal) && pos >= loopsTotal)) c.completeFired = false;
    return true;
}

}  // namespace

TweenManager::~TweenManager() {
    for (std::size_t i = 0; i < count_; ++i) NodeAt(i)->Kill();
    for (std::size_t i = 0; i < count_; ++i) {
        TweenNode& node = *NodeAt(i);
        node.own_ = HomeAt(i);
        node.Rehome(nullptr);
    }
}

void TweenManager::Add(std::shared_ptr<TweenNode> tween) {
    if (!tween) return;
    if (count_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Chunk>());
    const std::size_t i = count_++;
    TweenHome& home = HomeAt(i);
    home = tween->own_;
    tween->Rehome(&home);
    NodeAt(i) = std::move(tween);
}

void TweenManager::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    // The storage may grow while it runs, but nothing in it moves or leaves before Compact: every
    // tween stepped here is held by it.
    const double scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    const double scaledStep = std::max(scaled, 0.0), unscaledStep = std::max(unscaled, 0.0);
    const std::size_t n = count_;
    std::size_t gone = 0;
    for (std::size_t first = 0, k = 0; first < n; first += kChunk, ++k) {
        Chunk& chunk = *chunks_[k];  // chunks stay where they are when the list of them grows
        const std::size_t size = std::min(kChunk, n - first);
        for (std::size_t j = 0; j < size; ++j) {
            TweenHome& h = chunk.homes[j];
            TweenClock& c = h.clock;
            if (c.killed || c.nested) {
                ++gone;
                continue;
            }
            if (!c.playing) continue;
            if (!(c.direct && StepInPlace(h, chunk.nodes[j], c.unscaled ? unscaledStep : scaledStep)))
                chunk.nodes[j]->Step(c.unscaled ? unscaled : scaled);
            if (c.killed || c.nested) ++gone;
        }
    }
    if (gone) Compact();
}

void TweenManager::Compact() {
    std::vector<std::shared_ptr<TweenNode>> dropped;  // let go once the storage is whole again
    std::size_t w = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        TweenHome& h = HomeAt(i);
        std::shared_ptr<TweenNode>& node = NodeAt(i);
        if (h.clock.killed || h.clock.nested) {
            node->own_ = h;
            node->Rehome(nullptr);
            dropped.push_back(std::move(node));
            continue;
        }
        if (w != i) {
            TweenHome& to = HomeAt(w);
            to = h;
            node->Rehome(&to);
            NodeAt(w) = std::move(node);
        }
        ++w;
    }
    count_ = w;
}

int TweenManager::Kill(const void* key, bool complete) {
    if (!key) return 0;
    int count = 0;
    const std::size_t n = count_;  // tweens started by completion callbacks are left out
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenNode> t = NodeAt(i);  // callbacks may drop the last handle
        if (t->Killed() || t->Nested()) continue;
        if (t->TargetKey() == key) {
            if (complete)
                t->Complete();
            else
                t->Kill();
            ++count;
        } else {
            count += t->KillNested(key);
        }
    }
    return count;
}

int TweenManager::Complete(const void* key) {
    if (!key) return 0;
    int count = 0;
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenNode> t = NodeAt(i);
        if (t->Killed() || t->Nested() || t->TargetKey() != key) continue;
        t->Complete();
        ++count;
    }
    return count;
}

int TweenManager::Rewind(const void* key) {
    if (!key) return 0;
    int count = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        std::shared_ptr<TweenNode> t = NodeAt(i);
        if (t->Killed() || t->Nested() || t->TargetKey() != key) continue;
        t->Rewind();
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const void* key) const {
    if (!key) return false;
    for (std::size_t i = 0; i < count_; ++i) {
        const TweenNode& t = *NodeAt(i);
        if (!t.Killed() && !t.Nested() && t.TargetKey() == key && t.TargetAlive()) return true;
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenNode> t = NodeAt(i);
        if (t->Killed() || t->Nested()) continue;
        if (complete)
            t->Complete();
        else
            t->Kill();
    }
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const TweenClock& c = HomeAt(i).clock;
        if (!c.killed && !c.nested) ++count;
    }
    return count;
}

}  // namespace engine
