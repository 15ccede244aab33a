/*
 * Fires projectiles from templates at units that stand still and checks when they hit, whom they
 * hurt and when they disappear. Fire creates the shot and counts its hits, but the shot has no
 * target until the test calls Init for a single target or InitAOE for an area. Frames then moves
 * time on, and an engine::Ref shows whether the shot still exists. The last test lets a ranged
 * unit do the firing by itself.
 */
#include "game/units/lane/UnitProjectile.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "game/units/lane/LaneWorld.h"

namespace {

using Pathrift::Unit;
using Pathrift::UnitOwner;
using Pathrift::UnitProjectile;

class LaneProjectile : public lanetest::LaneWorldTest {
protected:
    // The quaternion takes w first, so this is the identity rotation. The listener is added before
    // the caller initialises the shot, so no hit can be missed.
    UnitProjectile* Fire(const std::string& templateName, glm::vec3 from) {
        auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/" + templateName);
        auto* object = engine::Instantiate(*tpl, from, glm::quat(1, 0, 0, 0));
        auto* p = object->GetComponent<UnitProjectile>();
        p->OnHit.Add(engine::DelegateKey::Explicit(this), [this] { ++hits; });
        return p;
    }
    Unit* Target(UnitOwner side, double percent, int health = 100, bool flying = false) {
        Unit* t = Spawn(Kind("Waiter", {{"isFlying", flying}, {"unitProgression", {{"baseHealth", health}}}}),
                        side);
        Place(t, percent);
        return t;
    }
    // Shared by every shot of one test and not reset between them.
    int hits = 0;
};

}  // namespace

TEST_F(LaneProjectile, ASingleShotHitsWithinItsDistanceOfTheSurface) {
    Unit* target = Target(UnitOwner::Enemy, 0.2);  // z = 4; centre at height 1, radius 0.5
    engine::Ref<UnitProjectile> shot = Fire("Shot", {0, 1, 0});
    shot->Init(target, 7, UnitOwner::Ally);
    // These figures mean a speed of 8 per second. One more frame brings the shot to about 3.07
    // travelled and 0.93 from the centre, inside the limit of 1.0.
    Frames(22);  // 0.367 s: 2.93 travelled, 1.07 from the centre
    EXPECT_EQ(hits, 0);
    Frames(1);  // 0.383 s: within 1.0
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(target->CurrentHealth(), 93);
    Frames(1);
    EXPECT_FALSE(shot);
}

TEST_F(LaneProjectile, ASingleShotIgnoresItsOwnSideAndVanishesWithItsTarget) {
    Unit* friendly = Target(UnitOwner::Ally, 0.1);
    Fire("Shot", {0, 1, 0})->Init(friendly, 7, UnitOwner::Ally);
    Frames(30);
    // Reaching a friend still raises OnHit and only the damage is left out, so the count and the
    // health are checked separately.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(friendly->CurrentHealth(), 100);

    Unit* enemy = Target(UnitOwner::Enemy, 0.5);
    engine::Ref<UnitProjectile> shot = Fire("Shot", {0, 1, 0});
    shot->Init(enemy, 7, UnitOwner::Ally);
    Frames(5);
    engine::Destroy(&enemy->sceneObject());
    Frames(2);
    EXPECT_FALSE(shot);
    // Still the 1 from the first shot: a shot that loses its target ends without raising OnHit.
    EXPECT_EQ(hits, 1);
}

TEST_F(LaneProjectile, AnAreaShotGoesOnToTheLastPositionWhenItsTargetIsGone) {
    Unit* target = Target(UnitOwner::Enemy, 0.5);  // z = 10
    Unit* neighbour = Target(UnitOwner::Enemy, 0.55);
    Unit* friendly = Target(UnitOwner::Ally, 0.52);
    engine::Ref<UnitProjectile> shot = Fire("Shot", {0, 1, 0});
    // The mask lets every layer through, so only the owner argument spares the friend at z = 10.4.
    // The neighbour at z = 11 is 1 away from where the target stood, and loses the 9 damage.
    shot->InitAOE(target, 9, 1.5f, 0.f, UnitOwner::Ally, engine::LayerMask::All());
    Frames(5);
    engine::Destroy(&target->sceneObject());
    Frames(90);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(neighbour->CurrentHealth(), 91);
    EXPECT_EQ(friendly->CurrentHealth(), 100);  // the owner's side is left out
    EXPECT_FALSE(shot);
}

TEST_F(LaneProjectile, AGroundedAreaShotAtAFlyerHitsTheGroundBelowIt) {
    Unit* flyer = Target(UnitOwner::Enemy, 0.25, 100, true);  // z = 5
    // Set directly because Place can only put a unit on its lane. The flyer keeps x and z and is
    // lifted by 3.
    flyer->transform().SetPosition({0, 3, 5});
    Unit* below = Target(UnitOwner::Enemy, 0.27);  // on the ground, beside the point below the flyer
    auto* shot = Fire("GroundShot", {0, 1, 0});
    shot->InitAOE(flyer, 4, 1.f, 0.f, UnitOwner::Ally, engine::LayerMask::Of(11));
    // Read before any frame runs, while the shot is sure to exist. Both units are enemies, so the
    // side is not what spares the flyer from the area hit at ground level.
    EXPECT_TRUE(shot->fixedTargetPosition);
    EXPECT_EQ(shot->targetPos, glm::vec3(0, 0, 5));  // the flyer's centre brought to the ground
    Frames(60);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(below->CurrentHealth(), 96);
    EXPECT_EQ(flyer->CurrentHealth(), 100);
}

TEST_F(LaneProjectile, RangedUnitsFireTheirDatasProjectile) {
    auto& archer = Kind("Soldier", {{"isRangedAttacker", true},
                                    {"attackRange", 6},
                                    {"projectileTemplate", "templates/Shot"},
                                    {"unitProgression", {{"baseDamage", 3}}}});
    Unit* target = Target(UnitOwner::Enemy, 0.4);  // z = 8
    Unit* unit = Spawn(archer, UnitOwner::Ally);
    Frames(120);
    // Range counts to the surface, so with a radius of 0.5 the target is in reach from z = 8 - 0.5
    // - 6 = 1.5.
    EXPECT_LT(Z(unit), 3.f);  // it stopped once the target was in reach
    EXPECT_LT(target->CurrentHealth(), 100);
    // Each hit takes 3, so the loss must be a multiple of 3 however many shots landed. The check
    // before it rules out a loss of zero, which would pass here too.
    EXPECT_EQ((100 - target->CurrentHealth()) % 3, 0);
}
