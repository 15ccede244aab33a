/*
 * Fills the channel data that Read and Write later work on: one constructor for a tween to an end
 * value, one for a punch around the starting scale.
 */
#include "engine/tween/ChannelTween.h"

#include <algorithm>

namespace engine {

ChannelTween::ChannelTween(Transform& target, TweenChannel kind, glm::vec4 end, float duration)
    : TweenNode(duration, Ease::OutQuad) {
    TweenChannelData& c = Channel();
    c.target = &target;
    c.kind = kind;
    c.start = end;  // until the tween starts and reads the target
    c.end = end;
}

ChannelTween::ChannelTween(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity)
    : TweenNode(duration, Ease::OutQuad) {
    TweenChannelData& c = Channel();
    c.target = &target;
    c.kind = TweenChannel::PunchScale;
    // start is left to Read, which takes the current scale at startup.
    c.end = glm::vec4(punch, 0.f);
    c.vibrato = std::max(vibrato, 0);
    c.elasticity = std::clamp(elasticity, 0.f, 1.f);
}

}  // namespace engine
