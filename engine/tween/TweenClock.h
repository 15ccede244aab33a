#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/LifeSlots.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// The timing state of a tween. Times are kept in double so that long infinite loops keep their
// precision.
struct TweenClock {
    double duration = 0.0;
    double position = 0.0;  // time into the loops
    double delay = 0.0;
    double delayElapsed = 0.0;
    int loops = 1;
    float overshoot = kDefaultOvershoot;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool playing = true;
    bool started = false;
    bool killed = false;
    bool completed = false;
    bool nested = false;
    bool completeFired = false;
    // Stepped by the manager without the tween's own code: no update callback, not a sequence.
    bool direct = false;
};

// Duration of all loops: infinite for endless loops.
inline double TweenLoopsDuration(const TweenClock& c) {
    if (c.loops < 0) return c.duration > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return c.duration * c.loops;
}

// Which loop a position falls in and the time into it; the end of the last loop belongs to it.
inline void TweenSplit(const TweenClock& c, double pos, long long& loop, double& loopTime) {
    if (c.duration <= 0.0) {
        loop = c.loops < 0 ? 0 : c.loops - 1;
        loopTime = 0.0;
        return;
    }
    if (c.loops >= 0 && pos >= c.duration * c.loops) {
        loop = c.loops - 1;
        loopTime = c.duration;
        return;
    }
    // floor by truncation where the two agree (a quotient in (0, 2^63)): without SSE4.1 floor is a
    // long sequence, and this runs for every tween in every frame.
    const double q = pos / c.duration;
    double index;
    if (q > 0.0 && q < 0x1p63) {
        loop = static_cast<long long>(q);
        index = static_cast<double>(loop);
    } else {
        index = std::floor(q);
        loop = static_cast<long long>(index);
    }
    // max then min: clamp's result, without a branch.
    loopTime = std::min(std::max(pos - index * c.duration, 0.0), c.duration);
}

inline bool TweenForward(const TweenClock& c, long long loop) {
    return c.loopType == LoopType::Restart || loop % 2 == 0;
}

// Linear progress of a loop in [0, 1], reversed on the backward loops of a yoyo. loopTime comes
// from TweenSplit: in [0, duration], so the quotient needs no clamp.
inline float TweenProgress(const TweenClock& c, long long loop, double loopTime) {
    float p = c.duration <= 0.0 ? 1.f : static_cast<float>(loopTime / c.duration);
    // Backwards by arithmetic, not by a branch: the direction of a yoyo loop differs from tween
    // to tween, so a branch on it mispredicts about every other tween. Exact: -p + 1 is 1 - p, and
    // p * 1 + 0 is p (a zero may lose its sign, which no ease tells apart).
    const float back = static_cast<float>(!TweenForward(c, loop));
    p = p * (1.f - 2.f * back) + back;
    return p;
}

// Which property of a transform a tween writes; Custom leaves it to the tween's own setter.
enum class TweenChannel : std::uint8_t {
    Custom,
    LocalScale,
    LocalPosition,
    Position,
    LocalRotation,
    Rotation,
    LocalX,
    LocalY,
    LocalZ,
    PunchScale,
};

// A transform property with its start and end values (rotations as x, y, z, w; a punch keeps its
// kick in `end`).
struct TweenChannelData {
    Transform* target = nullptr;
    TweenChannel kind = TweenChannel::Custom;
    int vibrato = 0;
    float elasticity = 0.f;
    glm::vec4 start{0.f};
    glm::vec4 end{0.f};
};

// Everything a frame step reads and writes, kept together (two cache lines) so that the tween
// manager can hold it in contiguous storage for the tweens it drives. The target and the link
// owner stop the tween once they read dead.
struct TweenHome {
    TweenClock clock;
    LifeSlots::Handle targetLife;
    TweenChannelData channel;
    LifeSlots::Handle link;
};
static_assert(sizeof(TweenHome) <= 128);

}  // namespace engine
