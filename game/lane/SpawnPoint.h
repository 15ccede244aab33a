#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Pathrift {

// A point with a random offset radius.
class SpawnPoint : public engine::Component {
public:
    float maxSpawnOffset = 0.f;

    glm::vec3 GetPosition() const;
    // A point drawn inside the circle of maxSpawnOffset around it, on its height.
    glm::vec3 GetRandomSpawnPosition() const;

    static void Describe(engine::Fields<SpawnPoint>& f) {
        f.Add("maxSpawnOffset", &SpawnPoint::maxSpawnOffset);
    }
};

}  // namespace Pathrift
