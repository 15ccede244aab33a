/*
 * Rounds a unit kind's base damage and health to whole numbers, with no tier or level growth
 * applied.
 */
#include "game/units/lane/UnitData.h"

#include "game/kit/Rounding.h"

namespace Pathrift {

int UnitData::GetAttackDamage() const {
    return TARVENGameKit::RoundToInt(unitProgression.baseDamage);
}
int UnitData::GetMaxHealth() const {
    return TARVENGameKit::RoundToInt(unitProgression.baseHealth);
}

}  // namespace Pathrift
