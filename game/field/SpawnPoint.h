#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Skirmora::Leveldesign {

// Where a field spawner places units: its position, jittered within a disc.
class SpawnPoint : public engine::Component {
public:
    float maxSpawnOffset = 0.f;  // radius of the jitter disc

    glm::vec3 GetPosition() const;
    // The position plus a uniformly random point of the horizontal disc of radius maxSpawnOffset.
    glm::vec3 GetRandomSpawnPosition() const;

    static void Describe(engine::Fields<SpawnPoint>& f) {
        f.Add("maxSpawnOffset", &SpawnPoint::maxSpawnOffset);
    }
};

}  // namespace Skirmora::Leveldesign
