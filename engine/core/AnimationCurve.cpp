/*
 * Builds, evaluates and serialises curves of cubic segments. Evaluate brings the time into the key
 * range with Wrap, finds the segment around it and mixes that segment's end values and slopes. The
 * segment search and the division by segment length rest on strictly increasing key times. Read
 * enforces that order for content, while the constructor takes the keys as given and leaves it to
 * the caller.
 */
#include "engine/core/AnimationCurve.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/ReadContext.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Tangents equal to the chord's slope make the cubic a straight line: from (0, 0) to (2, 4)
    // the slope is 2. Equal times fall back to slope 0 to avoid dividing by zero.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.f;
    return AnimationCurve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}});
}

// Needs at least one key, which Evaluate ensures before calling.
float AnimationCurve::Wrap(float time, CurveWrapMode mode) const {
    const float start = keys_.front().time;
    const float span = keys_.back().time - start;
    if (mode == CurveWrapMode::Clamp || !(span > 0.f))
        return time < start ? start : std::fmin(time, start + span);
    // PingPong repeats after twice the span, out and back. With keys from 0 to 2, time 5 loops to
    // 1, while time 3 under PingPong is folded below to 4 - 3 = 1.
    float offset = std::fmod(time - start, mode == CurveWrapMode::Loop ? span : 2.f * span);
    // fmod keeps the sign of the time difference, so times before the first key need one period
    // added: -0.5 with span 2 loops to 1.5.
    if (offset < 0.f) offset += mode == CurveWrapMode::Loop ? span : 2.f * span;
    if (mode == CurveWrapMode::PingPong && offset > span) offset = 2.f * span - offset;
    return start + offset;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    // NaN would fail each range check below and end up in the result, so it takes the first key's
    // value.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    if (time < keys_.front().time) time = Wrap(time, preWrapMode);
    if (time > keys_.back().time) time = Wrap(time, postWrapMode);
    // After these two checks the time lies strictly between the end keys, which keeps the search
    // below from running past the last one.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    std::size_t i = 1;
    while (keys_[i].time < time) ++i;
    const CurveKey& a = keys_[i - 1];
    const CurveKey& b = keys_[i];
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // At s = 0 only h00 is nonzero and at s = 1 only h01, so the curve passes through its keys.
    // The slopes are per unit of time and need the factor dt because s runs over 0..1.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name == "Linear")
            curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        else if (name == "EaseInOut")
            curve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
        else if (name == "Constant")
            curve = AnimationCurve::Constant(0.f, 1.f, 1.f);
        else
            ctx.Error(fmt::format(
                "unknown curve '{}' (expected Linear, EaseInOut, Constant or an object of keys)", name));
        return;
    }
    if (!j.is_object()) return ctx.Error("expected a curve: an object with \"keys\", or a preset name");
    // Filled separately so that keys in the wrong order leave the caller's curve untouched.
    AnimationCurve out;
    for (auto& [key, value] : j.items()) {
        ReadContext::Scope s(ctx, key);
        if (key == "keys")
            Codec<std::vector<CurveKey>>::Read(value, out.keys_, ctx);
        else if (key == "preWrapMode")
            Codec<CurveWrapMode>::Read(value, out.preWrapMode, ctx);
        else if (key == "postWrapMode")
            Codec<CurveWrapMode>::Read(value, out.postWrapMode, ctx);
        else
            ctx.Error("unknown curve field (expected keys, preWrapMode or postWrapMode)");
    }
    ReadContext::Scope s(ctx, "keys");
    for (std::size_t i = 1; i < out.keys_.size(); ++i) {
        // Equal times are rejected too, since a segment of zero length has no valid s: times 0, 1,
        // 1 fail at index 2.
        if (out.keys_[i].time > out.keys_[i - 1].time) continue;
        ReadContext::Scope k(ctx, std::to_string(i));
        return ctx.Error(fmt::format("key time {} is not after the previous key's {}", out.keys_[i].time,
                                     out.keys_[i - 1].time));
    }
    curve = std::move(out);
}

// A curve read from a preset name is written back as its keys, not as the name.
Json Codec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json o = Json::object();
    o["keys"] = Codec<std::vector<CurveKey>>::Write(curve.keys_);
    o["preWrapMode"] = Codec<CurveWrapMode>::Write(curve.preWrapMode);
    o["postWrapMode"] = Codec<CurveWrapMode>::Write(curve.postWrapMode);
    return o;
}

}  // namespace engine
