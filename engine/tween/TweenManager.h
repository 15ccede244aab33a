#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/tween/LoopSpan.h"
#include "engine/tween/TweenClock.h"

namespace engine {

class TweenNode;

// Advances every top-level tween of the host in the tween phase, each on scaled or unscaled time,
// in the order they were started. Tweens started during that phase (from a completion callback)
// first move in the next frame. The step state of the tweens it drives sits in its own storage,
// in chunks that never move while a frame runs, so that a frame walks contiguous memory.
class TweenManager final : public HostSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;  // the host is going away: every tween it drives is killed silently

    void OnFrame(FramePhase phase) override;
    // Made on demand, often from inside another system's phase (a button press starting the first
    // tween): ordered last, it is inserted after the running system and never makes it run twice.
    int Order() const override { return 1000; }

    void Add(std::shared_ptr<TweenNode> tween);

    // By target: top-level tweens bound to key, and (for Kill) tweens bound to it inside sequences,
    // which their sequence then skips. Each returns how many tweens it acted on.
    int Kill(const void* key, bool complete);
    int Complete(const void* key);
    int Rewind(const void* key);
    bool IsTweening(const void* key) const;
    void KillAll(bool complete);
    // Top-level tweens not yet killed (paused ones included).
    int ActiveCount() const;

private:
    static constexpr std::size_t kChunk = 256;
    // A frame asks for the target of the tween this many places ahead of the one it steps.
    static constexpr std::size_t kPrefetchAhead = 8;
    struct Chunk {
        // Past the last tween: homes the look-ahead may read (it never faults on what it finds).
        alignas(64) std::array<TweenHome, kChunk + kPrefetchAhead> homes;
        std::array<std::shared_ptr<TweenNode>, kChunk> nodes;  // held while driven
        // The loop each tween was last seen in, which spares its in-place steps a division. A span
        // is a fact about a duration, right for any tween that has it: nothing needs to reset it.
        std::array<LoopSpan, kChunk> spans;
    };

    TweenHome& HomeAt(std::size_t i) { return chunks_[i / kChunk]->homes[i % kChunk]; }
    const TweenHome& HomeAt(std::size_t i) const { return chunks_[i / kChunk]->homes[i % kChunk]; }
    std::shared_ptr<TweenNode>& NodeAt(std::size_t i) { return chunks_[i / kChunk]->nodes[i % kChunk]; }
    const std::shared_ptr<TweenNode>& NodeAt(std::size_t i) const {
        return chunks_[i / kChunk]->nodes[i % kChunk];
    }
    // Drops the killed tweens and those now played by a sequence, keeping the others' order; each
    // dropped tween takes its step state back.
    void Compact();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t count_ = 0;
};

}  // namespace engine
