#pragma once
#include <concepts>
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/tween/TweenNode.h"

namespace engine {

// Interpolation of the value types a tween can carry. t may leave [0, 1] (back and elastic eases).
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline glm::vec2 TweenLerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec3 TweenLerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec4 TweenLerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
// Rotations take the shortest way.
inline glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

template <class T>
concept TweenValue = requires(const T& a, const T& b, float t) {
    { TweenLerp(a, b, t) } -> std::convertible_to<T>;
};

// A tween from the value the getter reads when the tween starts to a fixed end value. The getter
// and setter are kept as they are given (lambdas, usually), so a step calls them directly.
template <TweenValue T, class Get = std::function<T()>, class Set = std::function<void(const T&)>>
class ValueTween final : public TweenNode {
public:
    ValueTween(Get getter, Set setter, T end, float duration)
        : TweenNode(duration, Ease::OutQuad),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          start_(end),
          end_(std::move(end)) {}

protected:
    void Startup() override { start_ = getter_(); }
    void ApplyFactor(float eased) override { setter_(TweenLerp(start_, end_, eased)); }

private:
    Get getter_;
    Set setter_;
    T start_;
    T end_;
};

}  // namespace engine
