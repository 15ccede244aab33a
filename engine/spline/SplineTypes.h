#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How a spline joins its control points.
enum class SplineMode {
    CatmullRom,  // centripetal Catmull-Rom: smooth, through every point, no loops or cusps
    Linear,      // straight segments
};
constexpr auto EnumEntries(SplineMode) {
    return std::array{std::pair{SplineMode::CatmullRom, "CatmullRom"},
                      std::pair{SplineMode::Linear, "Linear"}};
}

// Which way a follower travels: Forward goes from percent 0 toward 1.
enum class SplineDirection { Forward, Backward };
constexpr auto EnumEntries(SplineDirection) {
    return std::array{std::pair{SplineDirection::Forward, "Forward"},
                      std::pair{SplineDirection::Backward, "Backward"}};
}

// A point on a spline. The tangent points toward percent 1; the rotation looks along it (+Z forward,
// world up kept where it can be).
struct SplineSample {
    glm::vec3 position{0.f};
    glm::vec3 tangent{0.f, 0.f, 1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    double percent = 0.0;
    double distance = 0.0;  // from the beginning, along the curve
};

// The rotation that looks along `forward` (+Z) with world up, or the nearest one when forward is
// vertical; identity for a zero vector.
glm::quat LookAlong(const glm::vec3& forward);

}  // namespace engine
