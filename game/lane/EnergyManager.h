#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/services/FloatingNumberStyle.h"
#include "game/kit/Singleton.h"

namespace Pathrift {

// Grants the player energy with a floating number where it was earned.
class EnergyManager : public TARVENGameKit::Singleton<EnergyManager> {
public:
    const engine::FloatingNumberStyle* energyNumber = nullptr;

    void GainEnergy(const glm::vec3& position, int energyGain);

    static void Describe(engine::Fields<EnergyManager>& f) {
        f.Add("energyNumber", &EnergyManager::energyNumber);
    }
};

}  // namespace Pathrift
