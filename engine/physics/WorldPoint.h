#pragma once
#include <glm/glm.hpp>

namespace engine {

class Transform;

// Where a point of an object's local space lies in the world, bit for bit as
// Transform::TransformPoint gives it, for the points colliders place (x and z of +0): only the
// columns of the world matrix that reach the result are computed. Where the cheap form cannot
// tell the result exactly (a zero of unknown sign, values too large to bound) it takes the
// transform's own path.
class WorldPoint {
public:
    static glm::vec3 Of(const Transform& t, const glm::vec3& local);
};

}  // namespace engine
