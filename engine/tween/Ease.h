/*
 * Computes the factor a tween interpolates with from its linear progress, in one stateless
 * function with a case per curve. The endpoints are settled before the switch, so each formula
 * only has to hold strictly between them. The in-out curves pass through 0.5 at t = 0.5. The
 * bounce cases share one helper, and a table pairs each enumerator with its name.
 */
#pragma once
#include <array>
#include <cmath>
#include <utility>

namespace engine {

// Easing curves: map a tween's linear progress in [0, 1] to the interpolation factor.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The argument only selects the overload by its type. A new enumerator needs a pair here and a
// case in EvaluateEase, which otherwise treats it as linear.
constexpr auto EnumEntries(Ease) {
    return std::array{
        std::pair{Ease::Linear, "Linear"},
        std::pair{Ease::InSine, "InSine"},
        std::pair{Ease::OutSine, "OutSine"},
        std::pair{Ease::InOutSine, "InOutSine"},
        std::pair{Ease::InQuad, "InQuad"},
        std::pair{Ease::OutQuad, "OutQuad"},
        std::pair{Ease::InOutQuad, "InOutQuad"},
        std::pair{Ease::InCubic, "InCubic"},
        std::pair{Ease::OutCubic, "OutCubic"},
        std::pair{Ease::InOutCubic, "InOutCubic"},
        std::pair{Ease::InQuart, "InQuart"},
        std::pair{Ease::OutQuart, "OutQuart"},
        std::pair{Ease::InOutQuart, "InOutQuart"},
        std::pair{Ease::InExpo, "InExpo"},
        std::pair{Ease::OutExpo, "OutExpo"},
        std::pair{Ease::InOutExpo, "InOutExpo"},
        std::pair{Ease::InCirc, "InCirc"},
        std::pair{Ease::OutCirc, "OutCirc"},
        std::pair{Ease::InOutCirc, "InOutCirc"},
        std::pair{Ease::InBack, "InBack"},
        std::pair{Ease::OutBack, "OutBack"},
        std::pair{Ease::InOutBack, "InOutBack"},
        std::pair{Ease::InElastic, "InElastic"},
        std::pair{Ease::OutElastic, "OutElastic"},
        std::pair{Ease::InOutElastic, "InOutElastic"},
        std::pair{Ease::InBounce, "InBounce"},
        std::pair{Ease::OutBounce, "OutBounce"},
        std::pair{Ease::InOutBounce, "InOutBounce"},
    };
}

// Overshoot of the back eases when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased factor for linear progress t. Every ease maps 0 to 0 and 1 to 1 exactly; the back
// and elastic eases leave [0, 1] in between. overshoot is read by the back eases only. Inline: it
// runs for every tween in every frame.
inline float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

namespace ease_detail {

inline constexpr float kPi = 3.14159265358979f;

inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace ease_detail

inline float EvaluateEase(Ease ease, float t, float s) {
    using ease_detail::kPi;
    using ease_detail::OutBounce;
    // Needed for exact ends: InExpo's formula gives 2^-10, not 0, at t = 0, and OutExpo's falls
    // short of 1 by as much at t = 1. The two tests also keep the square root arguments of the
    // circular eases from going negative.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            float u = 1.f - t;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InExpo:
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
            return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.f;
            return std::sqrt(1.f - u * u);
        }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
            return 0.5f * (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f);
        case Ease::InBack:
            // Negative while t < s / (s + 1), about 0.63 by default: t = 0.5 gives about -0.088.
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            // The halves meet at 0.5 whatever k is: u = 1 is shifted to -1, which gives 0.5 * (-1
            // + 2).
            float k = s * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((k + 1.f) * u - k));
            u -= 2.f;
            return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
        }
        case Ease::InElastic:
            // The sine repeats every 0.3 of t while the power grows to 1. At t = 1 the phase is
            // -pi/2, so the product ends at 1.
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            // At t = 0.5 the power is 1 and the sine -1, so both branches give 0.5.
            if (t < 0.5f) return -0.5f * std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c);
            return 0.5f * std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) + 1.f;
        }
        case Ease::InBounce:
            // OutBounce run backwards and upside down, so the small bounces come first.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a whole bounce into half the time and height: t = 0.25 gives 0.5
            // * (1 - 0.766), about 0.117.
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t))
                            : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    // Reached only by a value with no case above.
    return t;
}

}  // namespace engine
