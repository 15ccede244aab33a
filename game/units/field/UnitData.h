#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/ObjectTemplate.h"
#include "game/units/field/FieldUnitTypes.h"
#include "game/units/field/UnitProgression.h"
#include "game/units/field/UnitSettings.h"

namespace Skirmora::Units {

// Designer data of one field unit kind. unitName is its identity: the pool key and the key of
// its card in the save.
class UnitData : public engine::Asset {
public:
    std::string unitName;
    bool isEquippable = true;  // only such kinds are counted by the battle counters
    Rarities rarity = Rarities::Commons;
    Arena arena = Arena::Tuto;
    const engine::ObjectTemplate* unitTemplate = nullptr;  // a Skirmora::Units::Unit
    std::string icon;                                      // sprite name of the menus' icon
    std::string unitDescription;
    float drawBlockRange = 0.f;
    int price = 0;
    TargetType type = TargetType::Infantry;
    TargetType targetableTypes = kAllTargetTypes;
    TargetType priorityTypes = TargetType::None;
    float buildingDamageModifier = 1.f;  // on melee damage against targets with the Base bit
    float attackRange = 3.f;             // measured to the target's surface
    AttackType attackType = AttackType::Single;
    float attackRadius = 2.f;
    bool isRangedAttacker = false;
    const engine::ObjectTemplate* projectileTemplate = nullptr;  // a Skirmora::Units::UnitProjectile

    float GetMovementSpeed() const { return movementSpeed; }  // 0 or less: no navigation
    const UnitSettings* AllySettings() const { return allyUnitSettings; }
    const UnitSettings* EnemySettings() const { return enemyUnitSettings; }
    const UnitProgression& AllyProgression() const { return allyUnitProgression; }
    const UnitProgression& EnemyProgression() const { return enemyUnitProgression; }

    // The level of this kind's card in the field save; 1 (a new card) when it has none.
    int GetCurrentTier() const;
    // round(ally base × ally growth(tier - 1))
    int GetAllyHealth(int tier) const;
    int GetAllyDamage(int tier) const;
    float GetAllyAttackSpeed() const;  // seconds between attacks
    // round(enemy base × enemy growth(rarity, L - 1)), L the saved field level
    int GetEnemyHealth() const;
    int GetEnemyDamage() const;
    float GetEnemyAttackSpeed() const;

    static void Describe(engine::Fields<UnitData>& f) {
        f.Add("unitName", &UnitData::unitName)
            .Add("isEquippable", &UnitData::isEquippable)
            .Add("rarity", &UnitData::rarity)
            .Add("arena", &UnitData::arena)
            .Add("unitTemplate", &UnitData::unitTemplate)
            .Add("icon", &UnitData::icon)
            .Add("movementSpeed", &UnitData::movementSpeed)
            .Add("unitDescription", &UnitData::unitDescription)
            .Add("drawBlockRange", &UnitData::drawBlockRange)
            .Add("price", &UnitData::price)
            // "type" names the asset type in an asset file, so the unit's kind is "unitType".
            .Add("unitType", &UnitData::type)
            .Add("targetableTypes", &UnitData::targetableTypes)
            .Add("priorityTypes", &UnitData::priorityTypes)
            .Add("buildingDamageModifier", &UnitData::buildingDamageModifier)
            .Add("attackRange", &UnitData::attackRange)
            .Add("attackType", &UnitData::attackType)
            .Add("attackRadius", &UnitData::attackRadius)
            .Add("isRangedAttacker", &UnitData::isRangedAttacker)
            .Add("projectileTemplate", &UnitData::projectileTemplate)
            .Add("allyUnitSettings", &UnitData::allyUnitSettings)
            .Add("enemyUnitSettings", &UnitData::enemyUnitSettings)
            .Add("allyUnitProgression", &UnitData::allyUnitProgression)
            .Add("enemyUnitProgression", &UnitData::enemyUnitProgression);
    }

    // Editor operations: one side's base values replaced by a copy of the other's.
    void CopyEnemyToAlly() { allyUnitProgression = UnitProgression(enemyUnitProgression); }
    void CopyAllyToEnemy() { enemyUnitProgression = UnitProgression(allyUnitProgression); }

private:
    float AllyGrowth(int tierLevel) const;
    float EnemyGrowth(int level) const;

    float movementSpeed = 4.f;
    const UnitSettings* allyUnitSettings = nullptr;
    const UnitSettings* enemyUnitSettings = nullptr;
    UnitProgression allyUnitProgression;
    UnitProgression enemyUnitProgression;
};

}  // namespace Skirmora::Units
