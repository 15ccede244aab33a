/*
 * Holds the settings a tweener plays and describes their fields by name. TweenData carries what
 * every entry shares: a duration, a curve and an end callback. The derived classes add the start
 * and end values for one kind of property. A tweener feeds its elapsed time to GetProgress, blends
 * between those values with the result, and invokes the callback once the duration is reached.
 */
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/ui/WiredCallback.h"

// When a tweener starts by itself.
enum class TweenPlayTypes { None = 0, PlayOnEnable = 1, PlayOnStart = 2 };
// The unnamed parameter carries no value; its type alone picks the overload, so each enum can have
// its own EnumEntries.
constexpr auto EnumEntries(TweenPlayTypes) {
    return std::array{std::pair{TweenPlayTypes::None, "None"},
                      std::pair{TweenPlayTypes::PlayOnEnable, "PlayOnEnable"},
                      std::pair{TweenPlayTypes::PlayOnStart, "PlayOnStart"}};
}

// What a tweener does when its last entry ends.
enum class TweenLoopTypes { None = 0, Looping = 1, PingPong = 2 };
constexpr auto EnumEntries(TweenLoopTypes) {
    return std::array{std::pair{TweenLoopTypes::None, "None"}, std::pair{TweenLoopTypes::Looping, "Looping"},
                      std::pair{TweenLoopTypes::PingPong, "PingPong"}};
}

// Which colourable component a colour tweener drives.
enum class VisualComponentTypes {
    None = 0,
    Image = 1,
    Text = 2,
    TextMesh = 3,
    Sprite = 4,
    Mesh = 5,
    CanvasGroup = 6
};
constexpr auto EnumEntries(VisualComponentTypes) {
    return std::array{std::pair{VisualComponentTypes::None, "None"},
                      std::pair{VisualComponentTypes::Image, "Image"},
                      std::pair{VisualComponentTypes::Text, "Text"},
                      std::pair{VisualComponentTypes::TextMesh, "TextMesh"},
                      std::pair{VisualComponentTypes::Sprite, "Sprite"},
                      std::pair{VisualComponentTypes::Mesh, "Mesh"},
                      std::pair{VisualComponentTypes::CanvasGroup, "CanvasGroup"}};
}

// One step of a tweener: how long it lasts, the curve from normalised time to progress, and
// the calls wired to its end.
class TweenData {
public:
    // Measured against the delta times the tweener sums up. Tweener::Play overwrites it in every
    // entry when given a duration: 3 shared over 4 entries makes each 0.75.
    float duration = 1.f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

    // With a duration of 2, t = 0.5 looks the curve up at 0.25. The ratio is not clamped: the step
    // that finishes an entry usually passes a t slightly beyond duration, so the curve is asked
    // for a point past 1.
    float GetProgress(float t) const { return curve.Evaluate(t / duration); }
    const engine::WiredCallback& OnTweenEndAction() const { return onTweenEndAction; }
    // The const overload serves Tweener::LateUpdate, which holds the entry by const reference;
    // this one lets code change the callback.
    engine::WiredCallback& OnTweenEndAction() { return onTweenEndAction; }

    // A template because each derived class passes its own Fields type. The derived Describe
    // functions call this first, which puts the shared fields ahead of their own.
    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("duration", &TweenData::duration)
            .Add("curve", &TweenData::curve)
            .Add("onTweenEndAction", &TweenData::onTweenEndAction);
    }

protected:
    engine::WiredCallback onTweenEndAction;
};

// Playing in reverse does not swap origin and target; the tweener passes 1 minus the progress
// instead.
class TransformTweenData : public TweenData {
public:
    glm::vec3 origin{0.f};
    glm::vec3 target{0.f};

    static void Describe(engine::Fields<TransformTweenData>& f) {
        TweenData::Describe(f);
        f.Add("origin", &TransformTweenData::origin).Add("target", &TransformTweenData::target);
    }
};

class ColorTweenData : public TweenData {
public:
    // Declaring the two-value constructor removes the implicit default one, so it is asked for
    // explicitly to keep entries without values possible.
    ColorTweenData() = default;
    ColorTweenData(engine::Color o, engine::Color t) : origin(o), target(t) {}
    engine::Color origin;
    engine::Color target;

    static void Describe(engine::Fields<ColorTweenData>& f) {
        TweenData::Describe(f);
        f.Add("origin", &ColorTweenData::origin).Add("target", &ColorTweenData::target);
    }
};

class FloatTweenData : public TweenData {
public:
    FloatTweenData() = default;
    FloatTweenData(float o, float t) : origin(o), target(t) {}
    float origin = 0.f;
    float target = 0.f;

    static void Describe(engine::Fields<FloatTweenData>& f) {
        TweenData::Describe(f);
        f.Add("origin", &FloatTweenData::origin).Add("target", &FloatTweenData::target);
    }
};

// Two pairs of values under one duration and one curve, so intensity and colour receive the same
// progress at every step.
class LightTweenData : public TweenData {
public:
    LightTweenData() = default;
    LightTweenData(float oi, float ti, engine::Color oc, engine::Color tc)
        : originIntensity(oi), targetIntensity(ti), originColor(oc), targetColor(tc) {}
    float originIntensity = 0.f;
    float targetIntensity = 0.f;
    engine::Color originColor;
    engine::Color targetColor;

    static void Describe(engine::Fields<LightTweenData>& f) {
        TweenData::Describe(f);
        f.Add("originIntensity", &LightTweenData::originIntensity)
            .Add("targetIntensity", &LightTweenData::targetIntensity)
            .Add("originColor", &LightTweenData::originColor)
            .Add("targetColor", &LightTweenData::targetColor);
    }
};
