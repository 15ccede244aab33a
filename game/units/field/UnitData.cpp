/*
 * Turns a unit kind's designer base values into battle health, damage and attack interval for each
 * side. Ally figures scale with the tier the caller passes, usable straight from the save lookup
 * here, while enemy figures read the saved field level on every call and so follow the save. Both
 * go through a growth factor from that side's settings, which falls back to 1.
 */
#include "game/units/field/UnitData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/field/SaveManager.h"
#include "game/kit/Rounding.h"

namespace Skirmora::Units {

using TARVENGameKit::RoundToInt;

int UnitData::GetCurrentTier() const {
    const auto& cards = SaveManager::currentSave.unitSaveDatas;
    // The lookup leaves the save untouched, so a kind without a card warns again at each call.
    if (auto it = cards.find(unitName); it != cards.end()) return it->second.currentLevel;
    engine::Log::Warning(fmt::format("Unit '{}' has no card in the save; tier 1 is used", unitName));
    return UnitSaveData{}.currentLevel;
}

// A side without settings or curve is a designer mistake: it warns and keeps the base values.
float UnitData::AllyGrowth(int tierLevel) const {
    if (!allyUnitSettings || !allyUnitSettings->progressionData) {
        engine::Log::Warning(
            fmt::format("Unit '{}' has no ally progression curve; base values are used", unitName));
        return 1.f;
    }
    return allyUnitSettings->progressionData->GetGrowth(tierLevel);
}

float UnitData::EnemyGrowth(int level) const {
    if (!enemyUnitSettings || !enemyUnitSettings->progressionData) {
        engine::Log::Warning(
            fmt::format("Unit '{}' has no enemy progression curve; base values are used", unitName));
        return 1.f;
    }
    return enemyUnitSettings->progressionData->GetGrowth(rarity, level);
}

// Tiers count from 1 and the curve from 0: tier 3 asks for growth 2, and a base of 100 with a
// factor of 1.25 gives 125.
int UnitData::GetAllyHealth(int tier) const {
    return RoundToInt(allyUnitProgression.baseHealth * AllyGrowth(tier - 1));
}
int UnitData::GetAllyDamage(int tier) const {
    return RoundToInt(allyUnitProgression.baseDamage * AllyGrowth(tier - 1));
}
// Inverts a rate into an interval: a base of 2 attacks per second gives 0.5 seconds.
float UnitData::GetAllyAttackSpeed() const {
    return 1.f / allyUnitProgression.baseAttackSpeed;
}

int UnitData::GetEnemyHealth() const {
    return RoundToInt(enemyUnitProgression.baseHealth *
                      EnemyGrowth(SaveManager::currentSave.currentLevel - 1));
}
int UnitData::GetEnemyDamage() const {
    return RoundToInt(enemyUnitProgression.baseDamage *
                      EnemyGrowth(SaveManager::currentSave.currentLevel - 1));
}
float UnitData::GetEnemyAttackSpeed() const {
    return 1.f / enemyUnitProgression.baseAttackSpeed;
}

}  // namespace Skirmora::Units
