#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// What the UI and render shortcuts need of their targets.
template <class T>
concept SizeDeltaTarget = requires(T& t, const T& c, glm::vec2 v) {
    { c.SizeDelta() } -> std::convertible_to<glm::vec2>;
    t.SetSizeDelta(v);
};
template <class T>
concept AnchoredPositionTarget = requires(T& t, const T& c, glm::vec2 v) {
    { c.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
    t.SetAnchoredPosition(v);
};
template <class T>
concept ColorTarget = requires(T& t, const T& c, Color v) {
    { c.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(v);
};
template <class T>
concept AlphaTarget = requires(T& t, const T& c, float v) {
    { c.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(v);
};
template <class T>
concept FloatPropertyTarget = requires(T& t, const T& c, int id, float v) {
    { c.GetFloat(id) } -> std::convertible_to<float>;
    t.SetFloat(id, v);
};

// Starting tweens on the current host. Every tween starts from the value its target has when the
// tween starts (after its delay), eases out-quad unless told otherwise and runs on scaled time
// (the time-scale tween excepted). Shortcuts bound to a target stop silently when the target (an
// engine object; for a transform, its scene object) is destroyed; a target that is not an engine
// object must outlive its tweens, or be linked to an owner with SetLink.
class Tweens {
public:
    // Any value read by getter and written by setter: float, vec2, vec3, vec4, Color, quat.
    template <class Get, class Set>
    requires TweenValue<std::decay_t<std::invoke_result_t<Get&>>>
    static Tween To(Get getter, Set setter, const std::decay_t<std::invoke_result_t<Get&>>& end,
                    float duration) {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        return Start(
            std::make_shared<ValueTween<T, Get, Set>>(std::move(getter), std::move(setter), end, duration),
            {});
    }
    // From a to b, handing every step's value to onValue.
    template <TweenValue T, class Fn>
    static Tween Value(const T& from, const T& to, float duration, Fn onValue) {
        auto getter = [from] { return from; };
        auto setter = [fn = std::move(onValue)](const T& v) { fn(v); };
        return Start(std::make_shared<ValueTween<T, decltype(getter), decltype(setter)>>(
                         std::move(getter), std::move(setter), to, duration),
                     {});
    }

    // Transforms.
    static Tween Move(Transform& t, glm::vec3 end, float duration);
    static Tween LocalMove(Transform& t, glm::vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, glm::vec3 end, float duration);
    static Tween Scale(Transform& t, float uniformEnd, float duration);
    // Euler angles in degrees; the rotation takes the shortest way.
    static Tween Rotate(Transform& t, glm::vec3 endDegrees, float duration);
    static Tween LocalRotate(Transform& t, glm::vec3 endDegrees, float duration);
    // Kicks the local scale by punch and swings back to it (see PunchTween).
    static Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    // The engine's time scale; runs on unscaled time, so it moves while the game slows down.
    static Tween TimeScale(float end, float duration);

    // UI rectangles, images, texts, canvas groups and materials.
    template <SizeDeltaTarget R>
    static Tween SizeDelta(R& rect, glm::vec2 end, float duration) {
        return Bound(
            rect, [&rect] { return glm::vec2(rect.SizeDelta()); },
            [&rect](const glm::vec2& v) { rect.SetSizeDelta(v); }, end, duration);
    }
    template <AnchoredPositionTarget R>
    static Tween AnchorPos(R& rect, glm::vec2 end, float duration) {
        return Bound(
            rect, [&rect] { return glm::vec2(rect.AnchoredPosition()); },
            [&rect](const glm::vec2& v) { rect.SetAnchoredPosition(v); }, end, duration);
    }
    template <ColorTarget G>
    static Tween ColorTo(G& graphic, Color end, float duration) {
        return Bound(
            graphic, [&graphic] { return Color(graphic.GetColor()); },
            [&graphic](const Color& c) { graphic.SetColor(c); }, end, duration);
    }
    // Alpha of a canvas group, or the colour alpha of an image or text.
    template <class G>
    requires AlphaTarget<G> || ColorTarget<G>
    static Tween Fade(G& target, float end, float duration) {
        if constexpr (AlphaTarget<G>) {
            return Bound(
                target, [&target] { return float(target.Alpha()); },
                [&target](const float& a) { target.SetAlpha(a); }, end, duration);
        } else {
            return Bound(
                target, [&target] { return Color(target.GetColor()).a; },
                [&target](const float& a) {
                    Color c = target.GetColor();
                    c.a = a;
                    target.SetColor(c);
                },
                end, duration);
        }
    }
    template <FloatPropertyTarget M>
    static Tween MaterialFloat(M& material, int propertyId, float end, float duration) {
        return Bound(
            material, [&material, propertyId] { return float(material.GetFloat(propertyId)); },
            [&material, propertyId](const float& v) { material.SetFloat(propertyId, v); }, end, duration);
    }

    // An empty sequence, running from this frame; fill it in the same frame.
    static Sequence NewSequence();

    // By target (the object a shortcut was given, or SetTarget's): each returns how many tweens
    // it acted on. Kill also removes the target's tweens from the sequences that hold them.
    template <class T>
    static int Kill(const T& target, bool complete = false) {
        return KillKey(TweenTarget::Of(target).key, complete);
    }
    template <class T>
    static int Complete(const T& target) {
        return CompleteKey(TweenTarget::Of(target).key);
    }
    template <class T>
    static int Rewind(const T& target) {
        return RewindKey(TweenTarget::Of(target).key);
    }
    template <class T>
    static bool IsTweening(const T& target) {
        return IsTweeningKey(TweenTarget::Of(target).key);
    }
    static void KillAll(bool complete = false);
    static int ActiveCount();

private:
    template <class Target, class Get, class Set, class V>
    static Tween Bound(Target& target, Get getter, Set setter, const V& end, float duration) {
        return Start(
            std::make_shared<ValueTween<V, Get, Set>>(std::move(getter), std::move(setter), end, duration),
            TweenTarget::Of(target));
    }
    static Tween Start(std::shared_ptr<TweenNode> node, const TweenTarget& target);
    static Tween Bind(std::shared_ptr<TweenNode> node, const Transform& target);
    static Tween Channel(Transform& t, TweenChannel kind, glm::vec4 end, float duration);
    static int KillKey(const void* key, bool complete);
    static int CompleteKey(const void* key);
    static int RewindKey(const void* key);
    static bool IsTweeningKey(const void* key);
};

}  // namespace engine
