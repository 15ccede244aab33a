/*
 * Turns tiers into growth factors by raising statGrowth to a power. For enemies, a campaign level
 * is first looked up in a level-to-tier map, rebuilt from the thresholds at load, and rarity can
 * raise the tier further.
 */
#include "game/units/field/ProgressionData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Skirmora::Units {

float ProgressionData::GetGrowth(Rarities, int) const {
    return statGrowth;
}

float ProgressionData::GetGrowth(int tierLevel) const {
    return std::pow(statGrowth, static_cast<float>(tierLevel));
}

std::map<int, int> EnemyProgressionData::ComputeTierPerLevel(const std::vector<int>& tierUpLevels) {
    std::map<int, int> map;
    int previous = 0;
    int nextLevel = 0;
    for (std::size_t i = 0; i < tierUpLevels.size(); ++i) {
        const int t = tierUpLevels[i];
        // A threshold adds as many levels as it exceeds the previous one. A repeated threshold
        // adds none, so its tier is skipped: [3, 3, 5] gives levels 0-2 tier 1 and levels 3-4 tier
        // 3.
        for (int n = 0; n < t - previous; ++n) map[nextLevel++] = static_cast<int>(i) + 1;
        previous = t;
    }
    return map;
}

void EnemyProgressionData::OnLoaded(engine::ReadContext& ctx) {
    auto computed = ComputeTierPerLevel(tierUpLevels);
    if (!enemyTierPerLevel.empty() && enemyTierPerLevel != computed)
        engine::Log::Warning(ctx.File() +
                             ": enemyTierPerLevel does not match tierUpLevels; the tiers of tierUpLevels are "
                             "used (run pathrift content refresh)");
    enemyTierPerLevel = std::move(computed);
}

int EnemyProgressionData::TierForLevel(int level) const {
    if (enemyTierPerLevel.empty()) return 1;
    if (auto it = enemyTierPerLevel.find(level); it != enemyTierPerLevel.end()) return it->second;
    if (level < enemyTierPerLevel.begin()->first) return enemyTierPerLevel.begin()->second;
    return enemyTierPerLevel.rbegin()->second;
}

float EnemyProgressionData::GetGrowth(Rarities rarity, int level) const {
    const int tierForLevel = TierForLevel(level);
    int rarityTier = 1;
    // Rare counts as at least tier 3, Epic as 6 and Legendary as 9. An Epic unit on a tier 2 level
    // gets statGrowth to the power 5; a Commons unit on tier 1 gets the power 0, a factor of 1.
    if (rarity == Rarities::Rare || rarity == Rarities::Epic || rarity == Rarities::Legendary)
        rarityTier = 3 * static_cast<int>(rarity);
    return std::pow(statGrowth, static_cast<float>(std::max(tierForLevel, rarityTier) - 1));
}

}  // namespace Skirmora::Units
