#pragma once
#include <array>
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
// and elastic eases leave [0, 1] in between. overshoot is read by the back eases only.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
