#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Time.h"
#include "engine/tween/ChannelTween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace {

// One frame of a playing tween that has started, has no update callback and does not reach its
// end, with its target alive: the same work as TweenNode::Step, in place. Returns false, having
// changed nothing, for every other case, which the tween then steps itself. Flattened: the ease
// and the channel write are inlined into the frame loop. step is the frame's time, not below 0.
[[gnu::flatten]] inline bool StepInPlace(TweenHome& h, LoopSpan& span, const std::shared_ptr<TweenNode>& node,
                                         double step) {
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
    // Before the end of the loops (the split has its own case for the end) the remembered loop
    // gives what the division gives.
    if (span.Holds(c.duration, pos) && !(std::isfinite(loopsTotal) && pos >= loopsTotal)) {
        const double index = span.Index();
        loop = static_cast<long long>(index);
        loopTime = std::min(std::max(pos - index * c.duration, 0.0), c.duration);
    } else {
        TweenSplit(c, pos, loop, loopTime);
        if (pos > 0.0) span.Learn(c.duration, static_cast<double>(loop));  // no span holds 0
    }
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

// The flags of a clock as one word, to test several at once: byte i is the flag i places after
// `unscaled` (the clock keeps its flags together, in this order).
constexpr std::uint64_t FlagByte(std::size_t offset) {
    return std::uint64_t{1} << 8 * (offset - offsetof(TweenClock, unscaled));
}
static_assert(std::endian::native == std::endian::little);
static_assert(offsetof(TweenClock, direct) - offsetof(TweenClock, unscaled) == 7);
inline std::uint64_t FlagWord(const TweenClock& c) {
    std::uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&c) + offsetof(TweenClock, unscaled), sizeof w);
    return w;
}
// Playing, started, stepped directly, neither killed nor nested.
constexpr std::uint64_t kDirectMask =
    0xff * (FlagByte(offsetof(TweenClock, playing)) + FlagByte(offsetof(TweenClock, started)) +
            FlagByte(offsetof(TweenClock, killed)) + FlagByte(offsetof(TweenClock, nested)) +
            FlagByte(offsetof(TweenClock, direct)));
constexpr std::uint64_t kDirectFlags = FlagByte(offsetof(TweenClock, playing)) +
                                       FlagByte(offsetof(TweenClock, started)) +
                                       FlagByte(offsetof(TweenClock, direct));

// Hints that lay the common path out straight.
inline bool Likely(bool b) {
    return __builtin_expect(b, 1);
}
inline bool Unlikely(bool b) {
    return __builtin_expect(b, 0);
}

// The common case of StepInPlace in fewer instructions: no delay, a position above 0 and before
// the end of the loops, a transform property, the target alive. It does what StepInPlace does
// there, bit for bit; for every other case it returns false having changed nothing, and
// StepInPlace decides. The clock's flags read kDirectFlags.
[[gnu::flatten]] inline bool StepFast(TweenHome& h, LoopSpan& span, double step) {
    TweenClock& c = h.clock;
    // Both ±0 (what == 0.0 tests): no bits apart from the signs.
    std::uint64_t delay, elapsed;
    std::memcpy(&delay, &c.delay, sizeof delay);
    std::memcpy(&elapsed, &c.delayElapsed, sizeof elapsed);
    if (Unlikely(((delay | elapsed) << 1) != 0)) return false;
    const double d = c.duration;
    const double pos = c.position + step;
    // A finite positive duration (its bits less one, unsigned, below those of infinity less one),
    // then endless loops have no end. pos > 0 with d finite keeps NaN, infinities and -0 out of
    // the arithmetic below.
    std::uint64_t dBits;
    std::memcpy(&dBits, &c.duration, sizeof dBits);
    if (Unlikely(dBits - 1 >= 0x7ff0000000000000u - 1)) return false;
    if (Unlikely(c.loops >= 0 && !(pos < d * c.loops))) return false;
    if (Unlikely(!(pos > 0.0))) return false;
    if (Unlikely(h.channel.kind == TweenChannel::Custom)) return false;
    if (Unlikely(!LifeSlots::Alive(h.targetLife))) return false;
    if (Unlikely(h.link.slot != LifeSlots::kNone) && !LifeSlots::Alive(h.link)) return false;
    // The split of TweenSplit for a quotient in (0, 2^63), the only one here: the remembered loop
    // or the truncated quotient.
    double index;
    if (Likely(span.Holds(d, pos))) {
        index = span.Index();
    } else {
        const double q = pos / d;
        if (Unlikely(!(q < 0x1p63))) return false;
        index = static_cast<double>(static_cast<long long>(q));
        span.Learn(d, index);
    }
    // std::max(x, 0.0) and std::min(x, d) of TweenSplit: x is neither NaN nor -0 here, so the
    // max may take the form of a single instruction.
    const double x = pos - index * d;
    const double loopTime = std::min(x > 0.0 ? x : 0.0, d);
    // TweenProgress for d > 0: a backward yoyo loop gives 1 - p, which is |p - 1| for p in
    // [+0, 1] (rounding is symmetric), and p itself is |p - 0|.
    const long long back =
        static_cast<long long>(index) & static_cast<long long>(c.loopType == LoopType::Yoyo);
    const float p = std::fabs(static_cast<float>(loopTime / d) - static_cast<float>(back));
    // The default ease and the commonest property first. Out-quad needs no clamp: p is in
    // [+0, 1], which it maps into [+0, 1] exactly, ends included.
    const float eased =
        Likely(c.ease == Ease::OutQuad) ? p * (2.f - p) : EvaluateEase(c.ease, p, c.overshoot);
    c.position = pos;
    const TweenChannelData& channel = h.channel;
    if (Likely(channel.kind == TweenChannel::LocalScale))
        channel.target->SetLocalScale(TweenLerp(glm::vec3(channel.start), glm::vec3(channel.end), eased));
    else
        ChannelTween::Write(channel, eased);
    c.completeFired = false;
    return true;
}

// Targets are scene objects all over the heap, most of them out of the nearer caches: asking for
// one a few tweens ahead lets those fetches overlap instead of each stalling its own step. A
// prefetch never faults, so a null, dead or stale target costs nothing.
inline void PrefetchTarget(const TweenHome& h) {
    const char* t = reinterpret_cast<const char*>(h.channel.target);
    __builtin_prefetch(t, 1);
    __builtin_prefetch(t + 63, 1);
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
    const double steps[2] = {scaledStep, unscaledStep};  // by the unscaled flag
    const std::size_t n = count_;
    std::size_t gone = 0;
    for (std::size_t first = 0, k = 0; first < n; first += kChunk, ++k) {
        Chunk& chunk = *chunks_[k];  // chunks stay where they are when the list of them grows
        const std::size_t size = std::min(kChunk, n - first);
        for (std::size_t j = 0; j < size; ++j) {
            PrefetchTarget(chunk.homes[j + kPrefetchAhead]);
            TweenHome& h = chunk.homes[j];
            TweenClock& c = h.clock;
            const std::uint64_t flags = FlagWord(c);
            if ((flags & kDirectMask) == kDirectFlags && StepFast(h, chunk.spans[j], steps[flags & 0xff]))
                continue;
            if (c.killed || c.nested) {
                ++gone;
                continue;
            }
            if (!c.playing) continue;
            if (!(c.direct &&
                  StepInPlace(h, chunk.spans[j], chunk.nodes[j], c.unscaled ? unscaledStep : scaledStep)))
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
            // A span holds for any tween of its duration; moved along, it saves a search.
            chunks_[w / kChunk]->spans[w % kChunk] = chunks_[i / kChunk]->spans[i % kChunk];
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
