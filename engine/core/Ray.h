/*
 * GetPoint's argument equals the distance from origin only while direction has length 1.
 */
#pragma once
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // normalised
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
