#pragma once
#include "engine/core/Fields.h"

namespace Skirmora::Units {

// One side's base values of a field unit kind; the growth curves scale them (UnitData).
struct UnitProgression {
    float baseDamage = 1.f;
    float damageGrowth = 0.2f;
    float baseHealth = 1.f;
    float healthGrowth = 0.2f;
    float baseAttackSpeed = 1.f;  // attacks per second
    float attackSpeedGrowth = 0.f;

    UnitProgression() = default;
    UnitProgression(const UnitProgression& other) = default;
    UnitProgression& operator=(const UnitProgression& other) = default;

    // Linear growth; the spawn uses the curves of UnitData instead.
    int GetAllyDamage(int currentTier) const;
    int GetAllyHealth(int currentTier) const;
    float GetAllyAttackSpeed(int currentTier) const;  // seconds between attacks
    // L is the saved field level.
    int GetEnemyDamage() const;
    int GetEnemyHealth() const;
    float GetEnemyAttackSpeed() const;

    static void Describe(engine::Fields<UnitProgression>& f) {
        f.Add("baseDamage", &UnitProgression::baseDamage)
            .Add("damageGrowth", &UnitProgression::damageGrowth)
            .Add("baseHealth", &UnitProgression::baseHealth)
            .Add("healthGrowth", &UnitProgression::healthGrowth)
            .Add("baseAttackSpeed", &UnitProgression::baseAttackSpeed)
            .Add("attackSpeedGrowth", &UnitProgression::attackSpeedGrowth);
    }
};

}  // namespace Skirmora::Units
