#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {

// How a camera brain moves from one virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };
    Style style = Style::EaseInOut;
    float duration = 2.f;  // seconds
    // For Custom: (time, weight) keys over time 0..1, joined by straight lines.
    std::vector<glm::vec2> customCurve;

    // Whether it moves at all (a cut, or no time to move in, jumps at once).
    bool IsCut() const { return style == Style::Cut || !(duration > 0.f); }
    // The weight of the new camera at progress t in 0..1.
    float Evaluate(float t) const;

    bool operator==(const CameraBlend&) const = default;

    static void Describe(Fields<CameraBlend>& f) {
        f.Add("style", &CameraBlend::style)
            .Add("duration", &CameraBlend::duration)
            .Add("customCurve", &CameraBlend::customCurve);
    }
};

constexpr auto EnumEntries(CameraBlend::Style) {
    using S = CameraBlend::Style;
    return std::array{std::pair{S::Cut, "Cut"},       std::pair{S::EaseInOut, "EaseInOut"},
                      std::pair{S::EaseIn, "EaseIn"}, std::pair{S::EaseOut, "EaseOut"},
                      std::pair{S::HardIn, "HardIn"}, std::pair{S::HardOut, "HardOut"},
                      std::pair{S::Linear, "Linear"}, std::pair{S::Custom, "Custom"}};
}

}  // namespace engine
