#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// How a found path relates to the destination asked for.
enum class NavPathStatus {
    Invalid,   // no path: the start is on no navigation surface, or the surface has no walkable room
    Complete,  // ends at the destination
    Partial,   // the destination is out of reach (inside an obstacle, walled off or off the surface);
               // the path ends at the nearest point the agent can reach
};
constexpr auto EnumEntries(NavPathStatus) {
    return std::array{std::pair{NavPathStatus::Invalid, "Invalid"},
                      std::pair{NavPathStatus::Complete, "Complete"},
                      std::pair{NavPathStatus::Partial, "Partial"}};
}

// A path over a navigation surface: straight legs between corners, the first corner being the
// start. Every leg keeps the agent's radius away from every obstacle.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;
    float Length() const;
};

enum class NavObstacleShape { Box, Circle };
constexpr auto EnumEntries(NavObstacleShape) {
    return std::array{std::pair{NavObstacleShape::Box, "Box"}, std::pair{NavObstacleShape::Circle, "Circle"}};
}

}  // namespace engine
