#pragma once
#include <algorithm>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/tween/TweenNode.h"

namespace engine {

// Offset of a punch from the start value at linear progress p of one loop (see PunchTween).
glm::vec3 PunchOffset(const glm::vec3& punch, int vibrato, float elasticity, float p);

// Kicks a vector value by punch and lets it swing back to where it started: vibrato extra swings
// after the kick, each smaller than the last, the backward swings scaled by elasticity (0: it never
// goes below the start value, 1: it swings as far back as forward). It ends exactly at the start.
// The getter and setter are kept as they are given, so a step calls them directly.
template <class Get = std::function<glm::vec3()>, class Set = std::function<void(const glm::vec3&)>>
class PunchTween final : public TweenNode {
public:
    PunchTween(Get getter, Set setter, glm::vec3 punch, float duration, int vibrato, float elasticity)
        : TweenNode(duration, Ease::OutQuad),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(std::max(vibrato, 0)),
          elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

protected:
    void Startup() override { start_ = getter_(); }
    // The ease shapes the time of the swing; the very end lands on the start value exactly.
    void ApplyFactor(float eased) override {
        setter_(start_ + PunchOffset(punch_, vibrato_, elasticity_, eased));
    }

private:
    Get getter_;
    Set setter_;
    glm::vec3 punch_;
    int vibrato_;
    float elasticity_;
    glm::vec3 start_{0.f};
};

}  // namespace engine
