#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/TweenNode.h"

namespace engine {

// Kicks a vector value by punch and lets it swing back to where it started: vibrato extra swings
// after the kick, each smaller than the last, the backward swings scaled by elasticity (0: it never
// goes below the start value, 1: it swings as far back as forward). It ends exactly at the start.
class PunchTween final : public TweenNode {
public:
    PunchTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
               glm::vec3 punch, float duration, int vibrato, float elasticity);

    // Offset from the start value at linear progress p of one loop.
    static glm::vec3 Offset(const glm::vec3& punch, int vibrato, float elasticity, float p);

protected:
    void Startup() override { start_ = getter_(); }
    void ApplyFactor(float eased) override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(const glm::vec3&)> setter_;
    glm::vec3 punch_;
    int vibrato_;
    float elasticity_;
    glm::vec3 start_{0.f};
};

}  // namespace engine
