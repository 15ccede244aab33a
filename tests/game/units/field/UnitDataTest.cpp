/*
 * Checks how unit kinds are read from content and how their stats are worked out from it. Records
 * come from the asset database as fixtures, or from JSON read into a local record through a
 * ReadContext whose error list must stay empty. Ally values grow with the card level and enemy
 * values with the campaign level and rarity, so those tests write to the static
 * SaveManager::currentSave before asking the record, which reads the save at call time. Enemy
 * growth takes a further step, from tier-up thresholds to a map of tier per level.
 */
#include "game/units/field/UnitData.h"

#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "game/GameTestHost.h"
#include "game/field/SaveManager.h"
#include "game/units/field/ProgressionData.h"

namespace {

using FieldUnitData = gametest::GameTest;
using Skirmora::TargetType;
using Skirmora::Units::UnitData;

}  // namespace

TEST_F(FieldUnitData, ANewRecordHasItsDefaults) {
    const auto* d = host().Assets().Load<UnitData>("units/FieldDefault");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, TargetType::Infantry);
    // -1 has all bits set: a kind that lists no targetable types may aim at each of them, while
    // its empty priority mask prefers none.
    EXPECT_EQ(static_cast<int>(d->targetableTypes), -1);
    EXPECT_EQ(d->priorityTypes, TargetType::None);
    EXPECT_FLOAT_EQ(d->buildingDamageModifier, 1.f);
    EXPECT_FLOAT_EQ(d->attackRange, 3.f);
    EXPECT_FLOAT_EQ(d->attackRadius, 2.f);
    EXPECT_TRUE(d->isEquippable);
    EXPECT_FLOAT_EQ(d->GetMovementSpeed(), 4.f);
    EXPECT_EQ(d->rarity, Skirmora::Units::Rarities::Commons);
    EXPECT_EQ(d->arena, Skirmora::Arena::Tuto);
    EXPECT_FLOAT_EQ(d->AllyProgression().baseAttackSpeed, 1.f);
    EXPECT_FLOAT_EQ(d->EnemyProgression().attackSpeedGrowth, 0.f);
}

TEST_F(FieldUnitData, FlagsAndNamesFromContent) {
    const auto* d = host().Assets().Load<UnitData>("units/FieldTank");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, TargetType::Tank);
    EXPECT_EQ(d->targetableTypes, TargetType::Infantry | TargetType::Tank);
    EXPECT_EQ(d->priorityTypes, TargetType::Base);
    EXPECT_EQ(d->rarity, Skirmora::Units::Rarities::Rare);
    EXPECT_EQ(d->arena, Skirmora::Arena::Arena2);
    ASSERT_NE(d->EnemySettings(), nullptr);
    EXPECT_EQ(d->EnemySettings()->unitOwner, Skirmora::UnitOwner::Enemy);
    EXPECT_FLOAT_EQ(d->EnemySettings()->maxAttackAngle, 30.f);

    // One bad flag name fails the whole record: Load gives null instead of a kind with part of its
    // mask. The logged path names the field and the index of the bad element in its list.
    EXPECT_EQ(host().Assets().Load<UnitData>("units/BadFlags"), nullptr);
    ASSERT_FALSE(engine::Log::Entries().empty());
    EXPECT_NE(engine::Log::Entries()[0].text.find("targetableTypes/1"), std::string::npos)
        << engine::Log::Entries()[0].text;
}

TEST(FieldTargetType, LiesWithinAMask) {
    struct Case {
        TargetType type, mask;
        bool within;
    };
    // Within means that no bit of the type lies outside the mask. Infantry with Flying fails
    // against Infantry with Tank because Flying is left over, and None passes even an empty mask
    // because it has no bits to miss.
    for (const Case& c :
         {Case{TargetType::Infantry, TargetType::Infantry | TargetType::Tank, true},
          Case{TargetType::Infantry | TargetType::Flying, TargetType::Infantry | TargetType::Tank, false},
          Case{TargetType::None, TargetType::None, true}, Case{TargetType::None, TargetType::Base, true},
          Case{TargetType::Turret, Skirmora::kAllTargetTypes, true},
          Case{TargetType::Base, TargetType::None, false}}) {
        EXPECT_EQ(Skirmora::LiesWithin(c.type, c.mask), c.within)
            << static_cast<int>(c.type) << " in " << static_cast<int>(c.mask);
    }
}

TEST_F(FieldUnitData, AllyValuesGrowWithTheCardLevel) {
    const auto* d = host().Assets().Load<UnitData>("units/FieldTank");
    ASSERT_NE(d, nullptr);
    auto& cards = Skirmora::SaveManager::currentSave.unitSaveDatas;
    // Cards are keyed by the unit's name, not by the asset path the kind was loaded from.
    cards["Tank"].currentLevel = 4;
    EXPECT_EQ(d->GetCurrentTier(), 4);
    // An explicit level takes the place of the card's level 4. Levels count from 1 and the
    // exponent is the level minus one, so level 3 gives 100 * 1.1 * 1.1 = 121.
    EXPECT_EQ(d->GetAllyHealth(1), 100);  // growth to the power 0
    EXPECT_EQ(d->GetAllyHealth(3), 121);  // 1.1 squared
    EXPECT_FLOAT_EQ(d->GetAllyAttackSpeed(), 1.f);

    // Without a card the tier falls back to 1 with a warning. The count of exactly one also shows
    // that the lookups above, made while the card existed, logged none.
    cards.clear();
    EXPECT_EQ(d->GetCurrentTier(), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

TEST_F(FieldUnitData, EnemyValuesGrowWithCampaignLevelAndRarity) {
    const auto* tank = host().Assets().Load<UnitData>("units/FieldTank");  // Rare
    ASSERT_NE(tank, nullptr);
    Skirmora::SaveManager::currentSave.currentLevel = 5;  // level number 4: tier 2, Rare gives tier 3
    // Tier 3 is two steps above tier 1, so the factor is 1.2 squared, 1.44: a base of 100 gives
    // 144, and a base of 10 gives 14.4, which rounds to 14.
    EXPECT_EQ(tank->GetEnemyHealth(), 144);
    EXPECT_EQ(tank->GetEnemyDamage(), 14);  // 14.4
    EXPECT_FLOAT_EQ(tank->GetEnemyAttackSpeed(), 0.5f);

    const auto* growth = host().Assets().Load<Skirmora::Units::EnemyProgressionData>("units/EnemyGrowth");
    ASSERT_NE(growth, nullptr);
    // Commons adds no tiers: level 4 is tier 2, one step of growth. In the next check level 0 is
    // tier 1 and adds no step, so the whole exponent of 8 comes from the Legendary rarity.
    EXPECT_FLOAT_EQ(growth->GetGrowth(Skirmora::Units::Rarities::Commons, 4), 1.2f);
    EXPECT_NEAR(growth->GetGrowth(Skirmora::Units::Rarities::Legendary, 0), std::pow(1.2f, 8.f), 1e-4);
    EXPECT_FLOAT_EQ(growth->GetGrowth(Skirmora::Units::Rarities::Commons, 0), 1.f);
}

TEST(FieldProgression, TierMapFromThresholds) {
    using Skirmora::Units::EnemyProgressionData;
    EnemyProgressionData g;
    g.tierUpLevels = {3, 7, 12};
    // The map has one entry per level below the last threshold, here levels 0 to 11. Levels 0 to 2
    // get tier 1, 3 to 6 tier 2 and 7 to 11 tier 3.
    g.enemyTierPerLevel = EnemyProgressionData::ComputeTierPerLevel(g.tierUpLevels);
    EXPECT_EQ(g.enemyTierPerLevel.size(), 12u);
    struct Case {
        int level, tier;
    };
    // The edges matter here: a threshold level already belongs to the next tier, levels past the
    // end keep the last entry (12 and 40 stay at 3), and a negative level counts as tier 1.
    for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{3, 2}, Case{6, 2}, Case{7, 3}, Case{11, 3},
                          Case{12, 3}, Case{40, 3}, Case{-1, 1}}) {
        EXPECT_EQ(g.TierForLevel(c.level), c.tier) << "level " << c.level;
    }
    // The 0 adds no levels, the first 2 adds levels 0 and 1, and the repeated 2 and the lower 1
    // add nothing, which leaves two entries.
    EXPECT_EQ(EnemyProgressionData::ComputeTierPerLevel({0, 2, 2, 1}).size(), 2u);  // no backward steps
    // An empty map answers tier 1 for a level instead of being indexed.
    EXPECT_EQ(EnemyProgressionData{}.TierForLevel(5), 1);
}

TEST_F(FieldUnitData, FlatCurveAndHalfRounding) {
    Skirmora::Units::AllyProgressionData flat;
    flat.statGrowth = 1.5f;
    // An enemy side pointing at a plain curve gets the factor itself at every level.
    EXPECT_FLOAT_EQ(flat.GetGrowth(Skirmora::Units::Rarities::Legendary, 30), 1.5f);
    // A power curve would give 1 at level 1; the flat one gives its factor there too.
    EXPECT_FLOAT_EQ(flat.GetGrowth(1), 1.5f);

    struct Case {
        float base;
        int value;
    };
    // Halves go to the even neighbour. Both rows are needed: cutting off the fraction would give 4
    // and 7, and rounding halves up would give 5 and 8.
    for (const Case& c : {Case{3.f, 4}, Case{5.f, 8}}) {  // 4.5 -> 4, 7.5 -> 8
        engine::Json j = {
            {"allyUnitProgression", {{"baseDamage", c.base}}},
            {"allyUnitSettings",
             {{"type", "Skirmora.Units.UnitSettings"},
              {"progressionData", {{"type", "Skirmora.Units.ProgressionData"}, {"statGrowth", 1.5}}}}}};
        UnitData d;
        std::vector<engine::ContentError> errors;
        engine::ReadContext ctx("test.json", errors, &host().Assets());
        engine::ReadFields(j, &d, engine::FieldsOf<UnitData>(), ctx);
        ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
        EXPECT_EQ(d.GetAllyDamage(2), c.value) << "base " << c.base;
    }
}

TEST_F(FieldUnitData, AGrowthAssetStoredWithoutItsTierMapStillHasItsTiers) {
    // Stored with thresholds only: the tiers come from them, not tier 1 everywhere.
    const auto* growth =
        host().Assets().Load<Skirmora::Units::EnemyProgressionData>("units/EnemyGrowthNoMap");
    ASSERT_NE(growth, nullptr);
    // Twelve entries, one per level below the last threshold, show that loading built the map. The
    // absence of warnings below means that a record without a stored map is accepted as normal.
    EXPECT_EQ(growth->enemyTierPerLevel.size(), 12u);
    EXPECT_EQ(growth->TierForLevel(4), 2);
    EXPECT_FLOAT_EQ(growth->GetGrowth(Skirmora::Units::Rarities::Commons, 4), 1.2f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(FieldUnitData, SidesCopyTheirBaseValuesAndSettingsCarryMaterials) {
    UnitData d;
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, &host().Assets());
    engine::ReadFields(engine::Json{{"icon", "Tank"},
                                    {"allyUnitProgression", {{"baseHealth", 40}}},
                                    {"enemyUnitProgression", {{"baseHealth", 70}, {"baseDamage", 3}}}},
                       &d, engine::FieldsOf<UnitData>(), ctx);
    ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
    EXPECT_EQ(d.icon, "Tank");
    // The copy overwrites what the ally side had, 40 becoming 70, and brings the damage along with
    // the health.
    d.CopyEnemyToAlly();
    EXPECT_FLOAT_EQ(d.AllyProgression().baseHealth, 70.f);
    EXPECT_FLOAT_EQ(d.AllyProgression().baseDamage, 3.f);
    // A fresh record for the other direction, since the two sides of the first one are equal by
    // now.
    UnitData e;
    engine::ReadFields(engine::Json{{"allyUnitProgression", {{"baseHealth", 5}}}}, &e,
                       engine::FieldsOf<UnitData>(), ctx);
    e.CopyAllyToEnemy();
    EXPECT_FLOAT_EQ(e.EnemyProgression().baseHealth, 5.f);

    Skirmora::Units::UnitSettings s;
    EXPECT_EQ(s.bodyMat, nullptr);
    EXPECT_EQ(s.headMat, nullptr);
    // The reader fills the fields that FieldsOf lists, so both materials have to be in that list
    // for content to set them. Each match adds 1.
    int named = 0;
    for (const auto& field : engine::FieldsOf<Skirmora::Units::UnitSettings>())
        named += field.name == "bodyMat" || field.name == "headMat";
    EXPECT_EQ(named, 2);
}
