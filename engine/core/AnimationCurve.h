#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// What a curve gives before its first key and after its last.
enum class CurveWrapMode { Clamp, Loop, PingPong };
constexpr auto EnumEntries(CurveWrapMode) {
    return std::array{std::pair{CurveWrapMode::Clamp, "Clamp"}, std::pair{CurveWrapMode::Loop, "Loop"},
                      std::pair{CurveWrapMode::PingPong, "PingPong"}};
}

// One key of a curve: the value at a time, and the slopes (value per second) with which the
// curve arrives at it and leaves it.
struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    bool operator==(const CurveKey&) const = default;

    static void Describe(Fields<CurveKey>& f) {
        f.Add("time", &CurveKey::time)
            .Add("value", &CurveKey::value)
            .Add("inTangent", &CurveKey::inTangent)
            .Add("outTangent", &CurveKey::outTangent);
    }
};

// A designer's curve: keys in increasing time joined by cubic Hermite segments, each shaped by
// the out tangent of its first key and the in tangent of its second. Outside the keys it holds
// the end values (Clamp) or repeats (Loop, PingPong). No keys evaluate to 0.
//
// Content: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//           "preWrapMode": "Clamp", "postWrapMode": "Clamp"}, or a preset name for 0..1 over
// 0..1 s: "Linear", "EaseInOut", "Constant" (1 throughout).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in strictly increasing time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return keys_; }
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

    bool operator==(const AnimationCurve&) const = default;

private:
    friend struct Codec<AnimationCurve>;
    // time brought inside the keys' span by a wrap mode.
    float Wrap(float time, CurveWrapMode mode) const;
    std::vector<CurveKey> keys_;
};

template <>
struct Codec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& curve, ReadContext& ctx);
    static Json Write(const AnimationCurve& curve);
};

}  // namespace engine
