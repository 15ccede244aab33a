/*
 * Gives the point's world position, exact or shifted at random in x and z only, so the height is
 * kept and a zero maxSpawnOffset changes nothing.
 */
#include "game/field/SpawnPoint.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Skirmora::Leveldesign {

glm::vec3 SpawnPoint::GetPosition() const {
    return transform().Position();
}

glm::vec3 SpawnPoint::GetRandomSpawnPosition() const {
    const glm::vec2 r = engine::Random::InsideUnitCircle();
    return GetPosition() + glm::vec3(r.x * maxSpawnOffset, 0.f, r.y * maxSpawnOffset);
}

}  // namespace Skirmora::Leveldesign
