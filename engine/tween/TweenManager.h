#pragma once
#include <memory>
#include <vector>

#include "engine/core/HostSystem.h"

namespace engine {

class TweenNode;

// Advances every top-level tween of the host in the tween phase, each on scaled or unscaled time.
// Tweens started during that phase (from a completion callback) first move in the next frame.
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
    void Compact();

    std::vector<std::shared_ptr<TweenNode>> tweens_;
};

}  // namespace engine
