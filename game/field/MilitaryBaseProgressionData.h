#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "game/units/field/ProgressionData.h"

namespace Skirmora::Leveldesign {

// The health of the field bases that use it.
class MilitaryBaseProgressionData : public engine::Asset {
public:
    int baseHealth = 5000;
    const Units::ProgressionData* referenceProgressionData = nullptr;

    // round(baseHealth × the reference curve's level-independent factor); baseHealth alone
    // without a reference curve.
    int GetHealth() const;

    static void Describe(engine::Fields<MilitaryBaseProgressionData>& f) {
        f.Add("baseHealth", &MilitaryBaseProgressionData::baseHealth)
            .Add("referenceProgressionData", &MilitaryBaseProgressionData::referenceProgressionData);
    }
};

}  // namespace Skirmora::Leveldesign
