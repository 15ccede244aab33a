/*
 * Checks the helpers around field units: texts and flag operations for target masks, the range
 * circle, the sphere query, the counters per side and the projectiles. The plain tests call static
 * functions with tables of values and need no world. Those on FieldHelpers spawn real units with
 * their state machines off, so health changes come from the test's own calls and from the shots it
 * fires while frames are stepped.
 */
#include "game/units/field/UnitHelper.h"

#include <gtest/gtest.h>

#include "game/units/field/BattleHelper.h"
#include "game/units/field/FieldWorld.h"
#include "game/units/field/RangeRenderer.h"
#include "game/units/field/TargetTypeHelper.h"
#include "game/units/field/UnitProjectile.h"

namespace {

using Skirmora::TargetType;
using Skirmora::UnitOwner;
using Skirmora::Units::BattleHelper;
using Skirmora::Units::TargetTypeHelper;
using Skirmora::Units::UnitHelper;

class FieldHelpers : public fieldtest::FieldWorldTest {
protected:
    void SetUp() override {
        FieldWorldTest::SetUp();
        // Spawn reads the flag for each unit it makes, so it has to be set before the first one.
        thinking = false;
    }
    // Places a projectile from the fixture template without aiming it; the test gives it a target,
    // damage and side through Init or InitAOE.
    Skirmora::Units::UnitProjectile* Shot(glm::vec3 at) {
        auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/field/Shot");
        auto* object = engine::Instantiate(*tpl, at, glm::quat(1, 0, 0, 0));
        return object->GetComponent<Skirmora::Units::UnitProjectile>();
    }
};

}  // namespace

TEST(FieldTypeNames, AttackTypeToStringDescribesAMask) {
    struct Case {
        TargetType type;
        const char* text;
    };
    // Base alone reads as a building, but beside Turret it yields to Ground. Ground comes before
    // Air when a mask holds both, and an empty mask gives an empty text.
    for (const Case& c :
         {Case{TargetType::Infantry | TargetType::Flying, "Ground,Air"}, Case{TargetType::Base, "Building"},
          Case{TargetType::Base | TargetType::Turret, "Ground"}, Case{TargetType::Flying, "Air"},
          Case{TargetType::None, ""}, Case{TargetType::Tank, "Ground"}}) {
        EXPECT_EQ(UnitHelper::AttackTypeToString(c.type), c.text) << static_cast<int>(c.type);
    }
    // Here one Base bit decides, even with Tank beside it, unlike in the attack text above.
    EXPECT_EQ(UnitHelper::TargetTypeToString(TargetType::Base | TargetType::Tank), "Building");
    EXPECT_EQ(UnitHelper::TargetTypeToString(TargetType::Flying), "Unit");
    EXPECT_TRUE(UnitHelper::IsBuilding(TargetType::Base));
    EXPECT_FALSE(UnitHelper::IsBuilding(TargetType::Turret));
}

TEST(FieldTypeNames, FlagOperations) {
    // The second argument must be held in full by the first: Infantry alone lacks Tank. The order
    // differs in meaning from LiesWithin, where the second argument is the containing mask.
    EXPECT_FALSE(TargetTypeHelper::HasFlag(TargetType::Infantry, TargetType::Infantry | TargetType::Tank));
    EXPECT_TRUE(TargetTypeHelper::HasFlag(TargetType::Infantry | TargetType::Tank, TargetType::Tank));
    EXPECT_TRUE(TargetTypeHelper::HasFlag(TargetType::Base, TargetType::None));
    EXPECT_EQ(TargetTypeHelper::SetFlag(TargetType::Base, TargetType::Tank),
              TargetType::Base | TargetType::Tank);
    EXPECT_EQ(TargetTypeHelper::UnsetFlag(TargetType::Base | TargetType::Tank, TargetType::Tank),
              TargetType::Base);
    // Each bit of the second argument is flipped on its own: Tank was set and goes out, Flying was
    // not and comes in, Base is untouched.
    EXPECT_EQ(TargetTypeHelper::ToogleFlag(TargetType::Base | TargetType::Tank,
                                           TargetType::Tank | TargetType::Flying),
              TargetType::Base | TargetType::Flying);
}

TEST(FieldRangeRenderer, CircleOfSegmentsPlusOnePoints) {
    const auto points = Skirmora::Units::RangeRenderer::CirclePoints(4, 2.f);
    ASSERT_EQ(points.size(), 5u);
    // The circle starts 20 degrees from +Z towards +X: 2 * sin 20 = 0.684 and 2 * cos 20 = 1.879.
    EXPECT_NEAR(points[0].x, 0.684f, 1e-3f);
    EXPECT_NEAR(points[0].z, 1.879f, 1e-3f);
    EXPECT_NEAR(glm::distance(points[0], points[4]), 0.f, 1e-5f);  // closed
    // No segments means no points at all, not the single point that segments plus one would give.
    EXPECT_TRUE(Skirmora::Units::RangeRenderer::CirclePoints(0, 2.f).empty());
}

TEST_F(FieldHelpers, TheSphereQueryLeavesOutTheOwnSideAndTheCountersAnnounceAClearSide) {
    auto& kind = Kind("Soldier");
    auto* ally = Spawn(kind, UnitOwner::Ally, {0, 0, 0});
    auto* e1 = Spawn(kind, UnitOwner::Enemy, {1, 0, 0});
    auto* e2 = Spawn(kind, UnitOwner::Enemy, {0, 0, 1});
    // Bits for both sides' layers, so the mask lets everyone through and the side argument alone
    // decides who is left out.
    const engine::LayerMask both{(1u << 10) | (1u << 11)};
    EXPECT_EQ(UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 2, UnitOwner::Ally, both),
              (std::vector<Skirmora::ITargetable*>{e1, e2}));
    EXPECT_EQ(UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 2, UnitOwner::Enemy, both),
              (std::vector<Skirmora::ITargetable*>{ally}));

    int cleared = 0;
    BattleHelper::EnemyWasClear.Add(engine::DelegateKey::Explicit(&cleared), [&cleared] { ++cleared; });
    EXPECT_EQ(BattleHelper::EnemyCounter(), 2);
    // One enemy is still counted, so nothing is announced until the second falls and the counter
    // reaches 0.
    e1->KillUnit();
    EXPECT_EQ(cleared, 0);
    e2->KillUnit();
    EXPECT_EQ(cleared, 1);
    BattleHelper::UnregisterUnit(UnitOwner::Enemy);  // from 0: -1, no notification
    EXPECT_EQ(BattleHelper::EnemyCounter(), -1);
    EXPECT_EQ(cleared, 1);

    auto& decor = Kind("Decor", {{"isEquippable", false}});
    Spawn(decor, UnitOwner::Ally, {5, 0, 5});
    EXPECT_EQ(BattleHelper::AllyCounter(), 1);  // only equippable kinds count
}

TEST_F(FieldHelpers, ASingleShotWhoseTargetIsGoneVanishesAnAreaShotStillLands) {
    auto& kind = Kind("Soldier", {{"enemyUnitProgression", {{"baseHealth", 50}}}});
    auto* target = Spawn(kind, UnitOwner::Enemy, {0, 0, 8});
    // One unit beside the target, inside the area shot's radius of 2 but not aimed at by either
    // shot.
    auto* bystander = Spawn(kind, UnitOwner::Enemy, {1, 0, 8});

    auto* single = Shot({0, 1, 0});
    int hits = 0;
    single->OnHit.Add(engine::DelegateKey::Explicit(&hits), [&hits] { ++hits; });
    single->Init(target, 5, UnitOwner::Ally);
    auto* area = Shot({0, 1, 0});
    area->InitAOE(target, 7, 2.f, UnitOwner::Ally, engine::LayerMask::Of(11));
    // The projectile destroys itself, so a Ref is kept to ask about it afterwards.
    engine::Ref<engine::SceneObject> singleObject(&single->sceneObject());
    // Twenty frames are a third of a second: at 10 units a second the shots have covered about 3.3
    // of the 8 units.
    Frames(20);  // on the way
    target->KillUnit();
    Frames(60);
    EXPECT_FALSE(singleObject);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(bystander->CurrentHealth(), 50 - 7);  // the area shot landed where the target was
}

TEST_F(FieldHelpers, ASingleShotHitsOnlyTheOtherSide) {
    auto& kind = Kind("Soldier", {{"enemyUnitProgression", {{"baseHealth", 50}}}});
    auto* target = Spawn(kind, UnitOwner::Enemy, {0, 0, 3});
    auto* shot = Shot({0, 1, 0});
    int hits = 0;
    shot->OnHit.Add(engine::DelegateKey::Explicit(&hits), [&hits] { ++hits; });
    shot->Init(target, 5, UnitOwner::Ally);
    EXPECT_TRUE(shot->Enabled());
    // One second of flight reaches far beyond the 3 units to the target, so a shot that has done
    // nothing by then has missed its chance.
    Frames(60);
    EXPECT_EQ(target->CurrentHealth(), 45);
    EXPECT_EQ(hits, 1);
    // Same aim and damage, but fired for the target's own side: the health stays at 45.
    auto* friendly = Shot({0, 1, 0});
    friendly->Init(target, 5, UnitOwner::Enemy);
    Frames(60);
    EXPECT_EQ(target->CurrentHealth(), 45);
}
