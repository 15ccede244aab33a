/*
 * Computes a level's gold from an exponential curve: with the default values level 1 gives 5, and
 * level 3 gives 6.05, rounded to 6.
 */
#include "game/field/EconomySO.h"

#include <cmath>

#include "game/kit/Rounding.h"

namespace Skirmora {

int EconomySO::GetGoldRewardAtLevel(int level) const {
    const float growth = std::pow(goldRewardGrowth, static_cast<float>(level) - 1.f);
    const float reward = growth * static_cast<float>(goldBaseReward);
    return TARVENGameKit::RoundToInt(reward);
}

}  // namespace Skirmora
