/*
 * Walks the actions once in order, turning their delays into times from the start of the pass and
 * simulating the energy the enemy gains and spends.
 */
#include "game/field/SpawnerSequence.h"

#include <algorithm>

#include "game/field/GameManager.h"
#include "game/kit/Rounding.h"

namespace Skirmora::Leveldesign {

void SpawnerSequence::OnSpawnActionChanged() {
    if (spawnActions.empty()) return;
    float time = 0.f;
    float energy = static_cast<float>(targetEnergy);
    float count = 0.f;
    for (auto& action : spawnActions) {
        const int regen = TARVENGameKit::RoundToInt(action.spawnDelay * GameManager::ENERGY_PER_SECOND_ENEMY);
        time += action.spawnDelay;
        action.spawnTime = time;
        const int price = action.spawnUnitType ? action.spawnUnitType->price : 0;
        // The cap applies before the price is paid, so surplus regeneration is lost: with a target
        // of 50, 45 plus 10 becomes 50, and a price of 20 leaves 30. The result may go below zero.
        energy = std::min(static_cast<float>(targetEnergy), energy + static_cast<float>(regen)) -
                 static_cast<float>(price * action.spawnCount);
        action.remainingEnergy = energy;
        count += static_cast<float>(action.spawnCount);
    }
    totalDuration = time;
    totalSpawnCount = count;
}

}  // namespace Skirmora::Leveldesign
