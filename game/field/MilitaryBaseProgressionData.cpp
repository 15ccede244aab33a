/*
 * Gives the health that MilitaryBase then scales by healthModifier: 5000 with a growth of 1.5
 * gives 7500.
 */
#include "game/field/MilitaryBaseProgressionData.h"

#include "game/kit/Rounding.h"

namespace Skirmora::Leveldesign {

int MilitaryBaseProgressionData::GetHealth() const {
    const float factor = referenceProgressionData ? referenceProgressionData->GetGrowth() : 1.f;
    return TARVENGameKit::RoundToInt(static_cast<float>(baseHealth) * factor);
}

}  // namespace Skirmora::Leveldesign
