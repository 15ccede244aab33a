#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace Skirmora {

// The gold reward curve of the field levels.
class EconomySO : public engine::Asset {
public:
    int goldBaseReward = 5;
    float goldRewardGrowth = 1.1f;
    float goldRewardFailDivider = 4.f;

    // round(goldRewardGrowth ^ (level - 1) × goldBaseReward), in single precision, no cap.
    int GetGoldRewardAtLevel(int level) const;

    static void Describe(engine::Fields<EconomySO>& f) {
        f.Add("goldBaseReward", &EconomySO::goldBaseReward)
            .Add("goldRewardGrowth", &EconomySO::goldRewardGrowth)
            .Add("goldRewardFailDivider", &EconomySO::goldRewardFailDivider);
    }
};

}  // namespace Skirmora
