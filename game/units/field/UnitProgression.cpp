/*
 * Computes damage, health and attack interval from base values that grow linearly, by tier for
 * allies and by the saved level for enemies.
 */
#include "game/units/field/UnitProgression.h"

#include "game/field/SaveManager.h"
#include "game/kit/Rounding.h"

namespace Skirmora::Units {

namespace {
float SavedLevel() {
    return static_cast<float>(SaveManager::currentSave.currentLevel);
}
// Base 10 with growth 0.2 at tier 3 gives 10 + 10 * 3 * 0.2 = 16; tier 0 gives the plain base.
float AllyValue(float base, float growth, int tier) {
    return base + base * static_cast<float>(tier) * growth;
}
float EnemyValue(float base, float growth) {
    return base + growth * (base * SavedLevel());
}
}  // namespace

int UnitProgression::GetAllyDamage(int currentTier) const {
    return TARVENGameKit::RoundToInt(AllyValue(baseDamage, damageGrowth, currentTier));
}
int UnitProgression::GetAllyHealth(int currentTier) const {
    return TARVENGameKit::RoundToInt(AllyValue(baseHealth, healthGrowth, currentTier));
}
// Inverts attacks per second into seconds: base 2, growth 0.5 and tier 2 give 4 attacks, so 0.25.
// The grown value must not be 0.
float UnitProgression::GetAllyAttackSpeed(int currentTier) const {
    return 1.f / AllyValue(baseAttackSpeed, attackSpeedGrowth, currentTier);
}
int UnitProgression::GetEnemyDamage() const {
    return TARVENGameKit::RoundToInt(EnemyValue(baseDamage, damageGrowth));
}
int UnitProgression::GetEnemyHealth() const {
    return TARVENGameKit::RoundToInt(EnemyValue(baseHealth, healthGrowth));
}
float UnitProgression::GetEnemyAttackSpeed() const {
    return 1.f / EnemyValue(baseAttackSpeed, attackSpeedGrowth);
}

}  // namespace Skirmora::Units
