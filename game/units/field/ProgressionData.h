#pragma once
#include <map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/ReadContext.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora::Units {

// A growth curve exponential in one factor.
class ProgressionData : public engine::Asset {
public:
    float statGrowth = 0.f;

    virtual float GetGrowth() const { return statGrowth; }
    // Flat: the factor itself.
    virtual float GetGrowth(Rarities rarity, int level) const;
    // The factor raised to the tier.
    virtual float GetGrowth(int tierLevel) const;

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("statGrowth", &ProgressionData::statGrowth);
    }
};

// The player's curve (content name "Skirmora.Units.ProgressionData").
class AllyProgressionData : public ProgressionData {
public:
    static void Describe(engine::Fields<AllyProgressionData>& f) { ProgressionData::Describe(f); }
};

// The opponent's curve: campaign levels map to tiers through thresholds, and rarity sets a
// least tier.
class EnemyProgressionData : public ProgressionData {
public:
    std::vector<int> tierUpLevels;
    // Derived from tierUpLevels: stored with the asset by the content tool, and derived again
    // when the asset loads, so an asset stored without it (or with a stale one) still has its
    // tiers.
    std::map<int, int> enemyTierPerLevel;

    void OnLoaded(engine::ReadContext& ctx) override;

    using ProgressionData::GetGrowth;
    float GetGrowth(Rarities rarity, int level) const override;

    // Thresholds [3, 7, 12] give levels 0-2 tier 1, 3-6 tier 2, 7-11 tier 3.
    static std::map<int, int> ComputeTierPerLevel(const std::vector<int>& tierUpLevels);
    // The tier of a level; levels past the last threshold keep the last tier, levels before
    // the first (a campaign level of 0) the first, and an empty map gives tier 1.
    int TierForLevel(int level) const;

    static void Describe(engine::Fields<EnemyProgressionData>& f) {
        ProgressionData::Describe(f);
        f.Add("tierUpLevels", &EnemyProgressionData::tierUpLevels)
            .Add("enemyTierPerLevel", &EnemyProgressionData::enemyTierPerLevel);
    }
};

}  // namespace Skirmora::Units
