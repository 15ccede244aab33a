/*
 * Checks what a unit does itself: choosing a target, committing damage, attacking, taking its
 * side's values and letting a target go. SetTarget adds the attacker's damage to the target's
 * incoming estimate, and IsTargetable reads that estimate, so several units need not spend hits on
 * one that is already doomed. Letting go has to withdraw the damage exactly once, except after a
 * killing shot, when it stays until the shot lands. With the state machines off, the tests call
 * these operations in turn and step frames to let the attack period pass.
 */
#include "game/units/field/Unit.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "game/units/field/BattleHelper.h"
#include "game/units/field/FieldWorld.h"
#include "game/units/field/UnitProjectile.h"

namespace {

using Skirmora::TargetType;
using Skirmora::UnitOwner;
using Skirmora::Units::Unit;

// A target whose side the test sets, as a base's changes when it is taken.
class SideTarget : public engine::Component, public Skirmora::ITargetable {
public:
    UnitOwner owner = UnitOwner::Enemy;
    // A plain sum without a floor, unlike a unit's own estimate, so a second withdrawal shows up
    // as a negative number.
    int incoming = 0;
    glm::vec3 Position() const override { return transform().Position(); }
    glm::vec3 Center() const override { return Position(); }
    engine::SceneObject* SceneObject() const override { return &sceneObject(); }
    // Stays targetable whatever is committed to it, so a lost target can be put down to the change
    // of side.
    bool IsTargetable() const override { return true; }
    UnitOwner GetOwner() const override { return owner; }
    float GetRadius() const override { return 1.f; }
    TargetType Type() const override { return TargetType::Base; }
    void AddIncomingDamage(int d) override { incoming += d; }
    void RemoveIncomingDamage(int d) override { incoming -= d; }
    int CurrentHealth() const override { return 100; }
    int EstimatedHealth() const override { return 100 - incoming; }
    void TakeDamage(int) override {}
    void Health(int) override {}
    bool IsDamageable() const override { return true; }
};

class FieldUnit : public fieldtest::FieldWorldTest {
protected:
    void SetUp() override {
        FieldWorldTest::SetUp();
        thinking = false;  // the tests drive the units' operations themselves
    }
    // An enemy target of a type, with health.
    Unit* Target(const std::string& kindName, const char* type, glm::vec3 at, int health = 10) {
        // The kind is made once per name and then reused, so type and health count on the first
        // call for a name and are ignored afterwards. A target with other values needs another
        // name.
        auto* kind = FindKind(kindName);
        if (!kind)
            kind = &Kind(kindName, {{"unitType", type}, {"enemyUnitProgression", {{"baseHealth", health}}}});
        return Spawn(*kind, UnitOwner::Enemy, at);
    }
    // Null when no kind has the name, which Target takes as the sign to make one. The pointer
    // stays good as the list grows, because the list owns the records through unique_ptr and moves
    // just the pointers.
    Skirmora::Units::UnitData* FindKind(const std::string& name) {
        for (auto& k : kinds)
            if (k->unitName == name) return k.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(FieldUnit, ThePriorityCandidateWinsEvenWhenFartherThenTheNearestOfThem) {
    struct Case {
        const char* priority;
        int expected;  // index of the chosen target
    };
    // With Base preferred the tank at 4 is passed over and the nearer base, at 6 rather than 9,
    // wins. With no priority the nearest of all wins, the tank.
    for (const Case& c : {Case{"Base", 2}, Case{"None", 0}}) {
        // The name includes the priority because pools are found by name: under a shared one, the
        // second case would get units of the first kind.
        auto& seeker =
            Kind(std::string("Seeker") + c.priority, {{"attackRange", 20}, {"priorityTypes", c.priority}});
        auto* unit = Spawn(seeker, UnitOwner::Ally, {0, 0, 0});
        const std::vector<Unit*> targets = {Target("Tank", "Tank", {4, 0, 0}),
                                            Target("Base", "Base", {9, 0, 0}),
                                            Target("Base", "Base", {6, 0, 0})};
        ASSERT_TRUE(unit->CheckTargetsInSight());
        EXPECT_EQ(unit->CurrentTarget(), targets[static_cast<std::size_t>(c.expected)]) << c.priority;
        // Sends this case's units back, or its targets would still stand in the next case's scan.
        Skirmora::Units::UnitFactory::ResetPools();
    }
}

TEST_F(FieldUnit, TargetableTypesFilterTheScan) {
    // The range covers both targets, so the type alone can rule out the flyer, although it is the
    // nearer one.
    auto& seeker = Kind("Seeker", {{"attackRange", 20}, {"targetableTypes", "Tank"}});
    auto* unit = Spawn(seeker, UnitOwner::Ally, {0, 0, 0});
    Target("Flyer", "Flying", {2, 0, 0});
    EXPECT_FALSE(unit->CheckTargetsInSight());
    auto* tank = Target("Tank", "Tank", {5, 0, 0});
    EXPECT_TRUE(unit->CheckTargetsInSight());
    EXPECT_EQ(unit->CurrentTarget(), tank);
}

TEST_F(FieldUnit, CommittedDamageMakesATargetUntargetableAndDeadOnesNeverAre) {
    auto* target = Target("Dummy", "Infantry", {0, 0, 5}, 10);
    struct Case {
        int committed;
        bool targetable;
    };
    // Of 10 health, 9 committed leaves 1 and the unit may still be chosen; 10 leaves nothing. At
    // 25 the estimate stops at 0 and does not go negative.
    for (const Case& c : {Case{0, true}, Case{9, true}, Case{10, false}, Case{25, false}}) {
        target->AddIncomingDamage(c.committed);
        EXPECT_EQ(target->IsTargetable(), c.targetable) << c.committed;
        EXPECT_EQ(target->EstimatedHealth(), std::max(0, 10 - c.committed));
        // Also clears the commitment, so the rows do not add up from one to the next.
        target->RemoveIncomingDamage(1000);  // never below 0
        EXPECT_EQ(target->EstimatedIncomingDamage(), 0);
    }
    // Health at or below 0: no division by zero, never a target.
    target->Health(-10);
    EXPECT_FALSE(target->IsTargetable());
    target->Health(-3);
    EXPECT_FALSE(target->IsTargetable());
    // Needs a name of its own, since the Dummy kind already exists with 10 health. A kind without
    // health can be spawned but is not a target.
    auto* zero = Target("Zero", "Infantry", {0, 0, 7}, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->IsTargetable());
}

TEST_F(FieldUnit, SetTargetCommitsDamageAndChangingTargetWithdrawsIt) {
    auto& seeker = Kind("Seeker", {{"allyUnitProgression", {{"baseDamage", 4}}}});
    auto* unit = Spawn(seeker, UnitOwner::Ally, {0, 0, 0});
    auto* a = Target("Dummy", "Infantry", {0, 0, 1});
    auto* b = Target("Dummy", "Infantry", {0, 0, 2});
    unit->SetTarget(a);
    EXPECT_EQ(a->EstimatedIncomingDamage(), 4);
    EXPECT_EQ(unit->currentTargetObject.Get(), &a->sceneObject());
    // The commitment moves with the target: the 4 leaves the first and lands on the second, so the
    // unit's damage is not counted twice.
    unit->SetTarget(b);
    EXPECT_EQ(a->EstimatedIncomingDamage(), 0);
    EXPECT_EQ(b->EstimatedIncomingDamage(), 4);
    unit->SetTarget(nullptr);
    EXPECT_EQ(b->EstimatedIncomingDamage(), 0);
    // The object reference is cleared together with the target.
    EXPECT_FALSE(unit->currentTargetObject);
}

TEST_F(FieldUnit, MeleeDamageIsModifiedAgainstBasesOnly) {
    auto& hitter = Kind(
        "Hitter",
        {{"buildingDamageModifier", 2.5}, {"attackRange", 3}, {"allyUnitProgression", {{"baseDamage", 5}}}});
    auto* unit = Spawn(hitter, UnitOwner::Ally, {0, 0, 0});
    struct Case {
        const char* kind;
        const char* type;
        int health;
    };
    // 5 * 2.5 = 12.5 against the base, and the plain 5 against the tank, which the modifier does
    // not touch.
    for (const Case& c : {Case{"Base", "Base", 100 - 12}, Case{"Tank", "Tank", 100 - 5}}) {
        auto* target = Target(c.kind, c.type, {0, 0, 2}, 100);
        unit->SetTarget(target);
        Frames(70);  // the game clock passes the attack period
        ASSERT_TRUE(unit->TryAttack()) << c.kind;
        EXPECT_EQ(target->CurrentHealth(), c.health) << c.kind;  // 12.5 rounds to the even 12
        EXPECT_FALSE(unit->TryAttack());                         // the period has not run again
    }
}

TEST_F(FieldUnit, NoAttackBeyondTheMaxAngleUntilTurned) {
    // The settings given here are merged into the defaults of Kind, so the side keeps its owner,
    // layer mask and growth, and just the angle and turn speed change.
    auto& hitter = Kind(
        "Hitter", {{"attackRange", 5}, {"allyUnitSettings", {{"maxAttackAngle", 30}, {"turnSpeed", 10}}}});
    auto* unit = Spawn(hitter, UnitOwner::Ally, {0, 0, 0});  // facing +Z
    const float a = glm::radians(40.f);
    // Three units away and 40 degrees off the facing, towards +X: well in range but outside the 30
    // allowed.
    auto* target = Target("Dummy", "Infantry", {3 * std::sin(a), 0, 3 * std::cos(a)}, 100);
    unit->SetTarget(target);
    // Lets the attack period pass first, so the refusal below is due to the angle and not to the
    // clock.
    Frames(70);
    EXPECT_FALSE(unit->IsTargetInFront());
    EXPECT_FALSE(unit->TryAttack());
    // Half a second of turning, one call per frame, brings the angle from 40 to within 30 degrees.
    for (int i = 0; i < 30; ++i) {
        unit->FaceTarget();
        Frames(1);
    }
    EXPECT_TRUE(unit->IsTargetInFront());
    EXPECT_TRUE(unit->TryAttack());
}

TEST_F(FieldUnit, AKillingShotLetsGoAndKeepsTheTargetDoomedUntilItLands) {
    auto& archer = Kind("Archer", {{"isRangedAttacker", true},
                                   {"attackRange", 8},
                                   {"projectileTemplate", "templates/field/Shot"},
                                   {"allyUnitProgression", {{"baseDamage", 12}}}});
    auto* unit = Spawn(archer, UnitOwner::Ally, {0, 0, 0});
    // Health equals the archer's damage, so a single shot is enough to kill.
    auto* target = Target("Dummy", "Infantry", {0, 0, 6}, 12);
    unit->SetTarget(target);
    Frames(70);
    ASSERT_TRUE(unit->TryAttack());
    // The shot will finish the target, so the archer is free at once to look for another. The 12
    // stays committed, which keeps the target from being chosen again during the flight.
    EXPECT_EQ(unit->CurrentTarget(), nullptr);
    EXPECT_FALSE(target->IsTargetable());
    EXPECT_EQ(target->EstimatedIncomingDamage(), 12);
    Frames(10);  // still in flight (10 units a second, 6 away)
    EXPECT_TRUE(target->IsSpawned());
    EXPECT_FALSE(target->IsTargetable());
    // 50 frames in all are about 8.3 units of flight, more than the 6 needed.
    Frames(40);
    EXPECT_FALSE(target->IsSpawned());
    EXPECT_EQ(target->EstimatedIncomingDamage(), 0);  // withdrawn on the hit
}

TEST_F(FieldUnit, SidesTakeTheirLayersStatsAndTurretsStandStill) {
    auto& kind = Kind("Gun", {{"unitType", "Turret"},
                              {"movementSpeed", 3},
                              {"allyUnitProgression", {{"baseHealth", 40}, {"baseAttackSpeed", 2}}},
                              {"enemyUnitProgression", {{"baseHealth", 30}, {"baseAttackSpeed", 4}}}});
    auto* ally = Spawn(kind, UnitOwner::Ally, {0, 0, 0});
    auto* enemy = Spawn(kind, UnitOwner::Enemy, {5, 0, 0});
    // The layers match the masks in Kind: allies look for layer 11 and enemies for layer 10.
    EXPECT_EQ(ally->sceneObject().Layer(), 10);
    EXPECT_EQ(enemy->sceneObject().Layer(), 11);
    EXPECT_EQ(ally->CurrentHealth(), 40);
    EXPECT_EQ(enemy->CurrentHealth(), 30);
    // The value is a period in seconds, the inverse of the content's attacks per second: 1 / 2 and
    // 1 / 4.
    EXPECT_FLOAT_EQ(ally->BaseAttackSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(enemy->BaseAttackSpeed(), 0.25f);
    ASSERT_NE(ally->Agent(), nullptr);
    EXPECT_TRUE(ally->Agent()->Enabled());
    // A turret ignores its kind's speed of 3 but keeps its agent enabled, whereas the kind with
    // speed 0 below has its agent switched off.
    EXPECT_FLOAT_EQ(ally->Agent()->speed, 0.f);

    auto& still = Kind("Still", {{"movementSpeed", 0}});
    EXPECT_FALSE(Spawn(still, UnitOwner::Ally, {9, 0, 0})->Agent()->Enabled());
}

TEST_F(FieldUnit, TheWinGestureFreezesEveryUnit) {
    auto& kind = Kind("Soldier");
    // The machines have to be running, or the check after the gesture would pass without it.
    thinking = true;
    auto* ally = Spawn(kind, UnitOwner::Ally, {0, 0, 0});
    auto* enemy = Spawn(kind, UnitOwner::Enemy, {9, 0, 0});
    Frames(1);
    ASSERT_TRUE(ally->stateMachine->Enabled());
    // Takes effect within the call: no frame is stepped before the checks.
    Unit::ON_WIN_GESTURE.Raise();
    EXPECT_FALSE(ally->stateMachine->Enabled());
    EXPECT_FALSE(enemy->stateMachine->Enabled());
    // A unit back in its pool no longer listens.
    enemy->KillUnit();
    // The ally is the one listener left.
    EXPECT_EQ(Unit::ON_WIN_GESTURE.Count(), 1u);
}

TEST_F(FieldUnit, ATargetRespawnedFromItsPoolIsNoLongerTheTarget) {
    auto& seeker = Kind("Seeker", {{"attackRange", 20}});
    auto* unit = Spawn(seeker, UnitOwner::Ally, {0, 0, 0});
    auto& dummy = Kind("Dummy");
    auto* target = Spawn(dummy, UnitOwner::Enemy, {0, 0, 3});
    unit->SetTarget(target);
    target->KillUnit();
    EXPECT_EQ(unit->CurrentTarget(), target);  // despawned, still referenced
    EXPECT_FALSE(unit->IsTargetAlive());
    // The same object comes back out of the pool, now for the player.
    auto* again = Spawn(dummy, UnitOwner::Ally, {0, 0, 4});
    // No frame has run, so the pool holds just the unit made with it and has to hand out that same
    // object. The rest of the test means nothing otherwise.
    ASSERT_EQ(again, target);
    // The stored pointer still matches, so comparing addresses would not be enough: the unit must
    // notice that the object has begun another life on another side.
    EXPECT_EQ(unit->CurrentTarget(), nullptr);
    EXPECT_EQ(again->EstimatedIncomingDamage(), 0);
}

TEST_F(FieldUnit, ATargetThatComesOverToTheUnitsSideIsDropped) {
    auto& seeker = Kind("Seeker", {{"attackRange", 20}, {"allyUnitProgression", {{"baseDamage", 4}}}});
    auto* unit = Spawn(seeker, UnitOwner::Ally, {0, 0, 0});
    auto* object = engine::CreateObject("Base");
    object->transform().SetPosition({0, 0, 3});
    auto* base = object->AddComponent<SideTarget>();
    unit->SetTarget(base);
    EXPECT_EQ(unit->CurrentTarget(), base);
    EXPECT_EQ(base->incoming, 4);
    base->owner = UnitOwner::Ally;  // taken by the unit's side
    // Setting the owner notifies nobody. The unit finds out when it is asked for its target, and
    // drops it and withdraws the 4 in that call.
    EXPECT_EQ(unit->CurrentTarget(), nullptr);
    EXPECT_EQ(base->incoming, 0);  // the committed damage is withdrawn, once
    EXPECT_FALSE(unit->IsTargetAlive());
    // IsTargetAlive looked at the target once more; a repeated withdrawal would have left -4.
    EXPECT_EQ(base->incoming, 0);
}
