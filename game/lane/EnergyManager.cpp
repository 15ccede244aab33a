/*
 * Adds the energy through GameHelper, then spawns a floating number showing the gain at the given
 * position, in the energyNumber style.
 */
#include "game/lane/EnergyManager.h"

#include "engine/core/Host.h"
#include "engine/services/FloatingNumbers.h"
#include "game/lane/GameHelper.h"

namespace Pathrift {

void EnergyManager::GainEnergy(const glm::vec3& position, int energyGain) {
    GameHelper::AddEnergy(energyGain);
    engine::Host::Current().System<engine::FloatingNumbers>().Spawn(energyNumber,
                                                                    static_cast<float>(energyGain), position);
}

}  // namespace Pathrift
