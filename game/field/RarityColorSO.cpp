/*
 * Picks the colour by a switch without a default, so a compiler that warns of unhandled
 * enumerators can point to a newly added rarity.
 */
#include "game/field/RarityColorSO.h"

namespace Skirmora {

engine::Color RarityColorSO::GetColor(Units::Rarities rarity) const {
    switch (rarity) {
        case Units::Rarities::Rare:
            return rareColor;
        case Units::Rarities::Epic:
            return EpicColor;
        case Units::Rarities::Legendary:
            return LegendaryColor;
        case Units::Rarities::Commons:
            break;
    }
    return commonColor;
}

}  // namespace Skirmora
