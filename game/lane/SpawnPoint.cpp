/*
 * Gives the point's own position or a random one around it.
 */
#include "game/lane/SpawnPoint.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Pathrift {

glm::vec3 SpawnPoint::GetPosition() const {
    return transform().Position();
}

glm::vec3 SpawnPoint::GetRandomSpawnPosition() const {
    const glm::vec2 r = engine::Random::InsideUnitCircle();
    const glm::vec3 p = GetPosition();
    // The circle's second axis goes to z: with an offset of 2, a draw of (0.5, -0.5) moves the
    // point by +1 in x and -1 in z.
    return {p.x + r.x * maxSpawnOffset, p.y, p.z + r.y * maxSpawnOffset};
}

}  // namespace Pathrift
