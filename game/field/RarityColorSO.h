#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {

// Display colours of the card rarities.
class RarityColorSO : public engine::Asset {
public:
    engine::Color commonColor = engine::Color::White();
    engine::Color rareColor = engine::Color::White();
    engine::Color EpicColor = engine::Color::White();
    engine::Color LegendaryColor = engine::Color::White();

    // Commons and any value outside the enumeration give commonColor.
    engine::Color GetColor(Units::Rarities rarity) const;

    static void Describe(engine::Fields<RarityColorSO>& f) {
        f.Add("commonColor", &RarityColorSO::commonColor)
            .Add("rareColor", &RarityColorSO::rareColor)
            .Add("EpicColor", &RarityColorSO::EpicColor)
            .Add("LegendaryColor", &RarityColorSO::LegendaryColor);
    }
};

}  // namespace Skirmora
