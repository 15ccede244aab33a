#pragma once
#include "engine/core/Fields.h"

namespace Pathrift {

// Base damage and health of a lane unit kind, with linear growth queries.
struct UnitProgression {
    float baseDamage = 1.f;
    float damageGrowth = 0.2f;
    float baseHealth = 1.f;
    float healthGrowth = 0.2f;

    UnitProgression() = default;
    UnitProgression(const UnitProgression& other) = default;
    UnitProgression& operator=(const UnitProgression& other) = default;

    // round(base + base × tier × growth)
    int GetAllyDamage(int currentTier) const;
    int GetAllyHealth(int currentTier) const;
    // round(base + growth × (base × L)), L the saved lane level
    int GetEnemyDamage() const;
    int GetEnemyHealth() const;

    static void Describe(engine::Fields<UnitProgression>& f) {
        f.Add("baseDamage", &UnitProgression::baseDamage)
            .Add("damageGrowth", &UnitProgression::damageGrowth)
            .Add("baseHealth", &UnitProgression::baseHealth)
            .Add("healthGrowth", &UnitProgression::healthGrowth);
    }
};

}  // namespace Pathrift
