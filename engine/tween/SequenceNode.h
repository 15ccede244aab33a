#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

// A timeline of tweens and callbacks, driven as one tween. The tweens it holds no longer run on
// their own; their delays and loops count inside their slot. It can be built only until it starts.
class SequenceNode final : public TweenNode {
public:
    SequenceNode() : TweenNode(0.f, Ease::Linear, false) {}

    // Each returns false (and logs why) when the tween cannot be placed.
    bool Append(const std::shared_ptr<TweenNode>& tween);
    bool Join(const std::shared_ptr<TweenNode>& tween);
    bool Insert(double at, const std::shared_ptr<TweenNode>& tween);
    bool Prepend(const std::shared_ptr<TweenNode>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double at, std::function<void()> fn);

    int KillNested(const void* key) override;
    bool Contains(const TweenNode* node) const override;

protected:
    void SeekPosition(double pos, bool callbacks) override;
    void OnKilled() override;

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenNode> tween;  // or else a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool Editable(const char* operation) const;
    bool Accept(const std::shared_ptr<TweenNode>& tween, const char* operation) const;
    void Place(Item item, bool first = false);
    void Shift(double seconds);
    // Moves the playhead of the timeline (0 … duration) to `to`, driving the items in the order of
    // travel. Callbacks run as a pass in its direction reaches them; an item not yet started starts
    // when a forward pass reaches its slot.
    void MoveTimeline(double to, bool passForward, bool callbacks);
    // Where the playhead stands at a time into a loop.
    double TimelineAt(long long loop, double loopTime) const;
    // A new pass re-arms every callback but one sitting on the turning point of a yoyo, which has
    // just run at the end of the previous pass.
    void ResetCallbacks(bool yoyoTurn, double turningPoint);

    std::vector<Item> items_;  // by time, in the order they were added
    double lastStart_ = 0.0;
    double timeline_ = 0.0;
    long long pass_ = 0;
};

}  // namespace engine
