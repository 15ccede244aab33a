#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "game/units/lane/LaneUnitTypes.h"
#include "game/units/lane/UnitProgression.h"
#include "game/units/lane/UnitSettings.h"

namespace Pathrift {

// Designer data of one lane unit kind, shared by every unit of that kind, the deck and menus.
class UnitData : public engine::Asset {
public:
    std::string unitName;
    const engine::ObjectTemplate* unitTemplate = nullptr;  // a Pathrift::Unit
    std::string icon;                                      // sprite name of the deck and popup icons
    int energyReward = 1;  // energy the player gains when an Enemy unit of this kind is killed
    float turnSpeed = 50.f;
    float sightRange = 3.f;
    bool isFlying = false;
    bool specialEnemyMaterial = false;
    const engine::Material* enemyMaterial = nullptr;  // every renderer's, when fighting for Enemy
    float drawBlockRange = 0.f;
    int price = 0;  // deploy cost; also the damage dealt to the base at the lane's end
    bool canAttackFlying = false;
    bool stopMovingWhileAttacking = true;
    float attackRange = 3.f;  // measured to the target's surface
    float attackSpeed = 1.f;  // attacks per second
    float startUpTime = 0.f;  // least delay before the first attack
    AttackType attackType = AttackType::Single;
    float attackRadius = 2.f;
    float attackLength = 0.f;
    bool isRangedAttacker = false;
    const engine::ObjectTemplate* projectileTemplate = nullptr;  // a Pathrift::UnitProjectile
    int unlockLevel = 0;
    std::vector<const UnitData*> strongAgainst;
    std::vector<const UnitData*> weakAgainst;

    float GetMovementSpeed() const { return movementSpeed; }
    // Seconds between attacks.
    float GetAttackSpeed() const { return 1.f / attackSpeed; }
    const UnitSettings* Settings() const { return unitSettings; }
    const UnitProgression& Progression() const { return unitProgression; }
    int GetAttackDamage() const;
    int GetMaxHealth() const;
    int GetCurrentTier() const { return 0; }

    static void Describe(engine::Fields<UnitData>& f) {
        f.Add("unitName", &UnitData::unitName)
            .Add("unitTemplate", &UnitData::unitTemplate)
            .Add("icon", &UnitData::icon)
            .Add("energyReward", &UnitData::energyReward)
            .Add("movementSpeed", &UnitData::movementSpeed)
            .Add("turnSpeed", &UnitData::turnSpeed)
            .Add("sightRange", &UnitData::sightRange)
            .Add("isFlying", &UnitData::isFlying)
            .Add("specialEnemyMaterial", &UnitData::specialEnemyMaterial)
            .Add("enemyMaterial", &UnitData::enemyMaterial)
            .Add("drawBlockRange", &UnitData::drawBlockRange)
            .Add("price", &UnitData::price)
            .Add("canAttackFlying", &UnitData::canAttackFlying)
            .Add("stopMovingWhileAttacking", &UnitData::stopMovingWhileAttacking)
            .Add("attackRange", &UnitData::attackRange)
            .Add("attackSpeed", &UnitData::attackSpeed)
            .Add("startUpTime", &UnitData::startUpTime)
            .Add("attackType", &UnitData::attackType)
            .Add("attackRadius", &UnitData::attackRadius)
            .Add("attackLength", &UnitData::attackLength)
            .Add("isRangedAttacker", &UnitData::isRangedAttacker)
            .Add("projectileTemplate", &UnitData::projectileTemplate)
            .Add("unitSettings", &UnitData::unitSettings)
            .Add("unitProgression", &UnitData::unitProgression)
            .Add("unlockLevel", &UnitData::unlockLevel)
            .Add("strongAgainst", &UnitData::strongAgainst)
            .Add("weakAgainst", &UnitData::weakAgainst);
    }

private:
    float movementSpeed = 4.f;  // world units per second along the lane
    const UnitSettings* unitSettings = nullptr;
    UnitProgression unitProgression;
};

}  // namespace Pathrift
