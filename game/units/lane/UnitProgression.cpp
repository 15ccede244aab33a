/*
 * Scales base damage and health linearly and rounds to int: ally values grow with the tier passed
 * in, enemy values with the current level of the shared save, read anew on every call.
 */
#include "game/units/lane/UnitProgression.h"

#include "game/kit/Rounding.h"
#include "game/lane/SaveManager.h"

namespace Pathrift {

namespace {
// With base 10, growth 0.2 and tier 3 this is 10 + 10 * 3 * 0.2 = 16; tier 0 gives the rounded
// base.
int AllyValue(float base, float growth, int tier) {
    return TARVENGameKit::RoundToInt(base + base * static_cast<float>(tier) * growth);
}
int EnemyValue(float base, float growth) {
    const float level = static_cast<float>(SaveManager::currentSave.currentLevel);
    return TARVENGameKit::RoundToInt(base + growth * (base * level));
}
}  // namespace

int UnitProgression::GetAllyDamage(int currentTier) const {
    return AllyValue(baseDamage, damageGrowth, currentTier);
}
int UnitProgression::GetAllyHealth(int currentTier) const {
    return AllyValue(baseHealth, healthGrowth, currentTier);
}
int UnitProgression::GetEnemyDamage() const {
    return EnemyValue(baseDamage, damageGrowth);
}
int UnitProgression::GetEnemyHealth() const {
    return EnemyValue(baseHealth, healthGrowth);
}

}  // namespace Pathrift
