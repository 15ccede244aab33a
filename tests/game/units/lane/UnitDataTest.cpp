/*
 * Checks how unit data is filled and what its getters derive from it. Two tests load fixture
 * assets through the host's database, to cover defaults, enum names and references between assets.
 * The rounding test reads inline JSON through FromJson, and the growth test fills a progression
 * directly and sets the saved level that its enemy getters depend on.
 */
#include "game/units/lane/UnitData.h"

#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "game/GameTestHost.h"
#include "game/lane/SaveManager.h"

namespace {

using LaneUnitData = gametest::GameTest;
using Pathrift::UnitData;

// A unit data asset read from a JSON object, as the content loader reads it.
UnitData FromJson(const char* json) {
    // The context gets no asset database, so the JSON passed here holds plain values and no asset
    // references. A read error is reported with the JSON text, but the record is still returned.
    UnitData d;
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, nullptr);
    engine::ReadFields(engine::Json::parse(json), &d, engine::FieldsOf<UnitData>(), ctx);
    EXPECT_TRUE(errors.empty()) << json;
    return d;
}

}  // namespace

TEST_F(LaneUnitData, ANewRecordHasItsDefaults) {
    const auto* d = host().Assets().Load<UnitData>("units/LaneDefault");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->energyReward, 1);
    EXPECT_FLOAT_EQ(d->GetMovementSpeed(), 4.f);
    EXPECT_FLOAT_EQ(d->turnSpeed, 50.f);
    EXPECT_FLOAT_EQ(d->sightRange, 3.f);
    EXPECT_FLOAT_EQ(d->attackRange, 3.f);
    EXPECT_FLOAT_EQ(d->attackSpeed, 1.f);
    EXPECT_FLOAT_EQ(d->attackRadius, 2.f);
    EXPECT_TRUE(d->stopMovingWhileAttacking);
    EXPECT_FALSE(d->isRangedAttacker);
    EXPECT_EQ(d->attackType, Pathrift::AttackType::Single);
    EXPECT_EQ(d->unlockLevel, 0);
    EXPECT_EQ(d->Settings(), nullptr);
    EXPECT_FLOAT_EQ(d->Progression().baseDamage, 1.f);
    EXPECT_FLOAT_EQ(d->Progression().healthGrowth, 0.2f);
    EXPECT_EQ(d->GetCurrentTier(), 0);
}

TEST_F(LaneUnitData, ContentNamesValuesAndReferences) {
    const auto* d = host().Assets().Load<UnitData>("units/LaneArcher");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->attackType, Pathrift::AttackType::AOE);
    EXPECT_FLOAT_EQ(d->GetAttackSpeed(), 0.5f);  // attack speed 2: half a second between attacks
    ASSERT_NE(d->unitTemplate, nullptr);
    ASSERT_NE(d->Settings(), nullptr);
    EXPECT_EQ(d->Settings()->unitOwner, Pathrift::UnitOwner::Enemy);
    // An enemy's opposite side is the ally side, whose units are on layer 10.
    EXPECT_TRUE(d->Settings()->oppositeSideLayerMask.Contains(10));
    EXPECT_FLOAT_EQ(d->Settings()->spawnAnimDuration, 0.25f);
    ASSERT_EQ(d->strongAgainst.size(), 1u);
    // Compares pointers: the reference inside the archer must resolve to the same loaded object
    // that a direct load returns, not to an equal copy.
    EXPECT_EQ(d->strongAgainst[0], host().Assets().Load<UnitData>("units/LaneDefault"));
}

TEST_F(LaneUnitData, BaseValuesRoundHalvesToEven) {
    struct Case {
        const char* json;
        int damage;
        int health;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and 0.5 gives 0 but 1.5
    // gives 2. Rounding halves up would turn the 2.5 into 3. The middle case shows that other
    // fractions go to the nearest integer.
    for (const Case& c : {Case{R"({"unitProgression": {"baseDamage": 2.5, "baseHealth": 3.5}})", 2, 4},
                          Case{R"({"unitProgression": {"baseDamage": 2.4, "baseHealth": 2.6}})", 2, 3},
                          Case{R"({"unitProgression": {"baseDamage": 0.5, "baseHealth": 1.5}})", 0, 2}}) {
        const UnitData d = FromJson(c.json);
        EXPECT_EQ(d.GetAttackDamage(), c.damage) << c.json;
        EXPECT_EQ(d.GetMaxHealth(), c.health) << c.json;
    }
}

TEST_F(LaneUnitData, ProgressionGrowsWithTierAndSavedLevel) {
    Pathrift::UnitProgression p;
    p.baseDamage = 10.f;
    p.damageGrowth = 0.2f;
    p.baseHealth = 20.f;
    p.healthGrowth = 0.5f;
    // The enemy getters take no argument and read this static level, so it has to be set before
    // they are called. The 30 and 60 below are the base values times level 3. Ally getters use the
    // tier passed in, so tier 0 gives the plain base whatever the level is.
    Pathrift::SaveManager::currentSave.currentLevel = 3;
    EXPECT_EQ(p.GetEnemyDamage(), 16);  // 10 + 0.2 × 30
    EXPECT_EQ(p.GetEnemyHealth(), 50);  // 20 + 0.5 × 60
    EXPECT_EQ(p.GetAllyDamage(2), 14);  // 10 + 10 × 2 × 0.2
    EXPECT_EQ(p.GetAllyHealth(0), 20);
    const Pathrift::UnitProgression copy(p);
    // The copy carries base and growth along: 20 + 20 × 1 × 0.5.
    EXPECT_EQ(copy.GetAllyHealth(1), 30);
}
