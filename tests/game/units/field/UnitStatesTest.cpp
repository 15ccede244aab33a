/*
 * Checks the unit's states and transitions, first by calling them by hand and then in one fight
 * run by the units' own machines. State and transition objects are const and take the unit as an
 * argument, so their effects are read from the unit, its target and its agent. The hand-driven
 * tests need the machines off, or a unit would also act on its own while frames pass to let the
 * attack period run.
 */
#include "game/units/field/UnitStates.h"

#include <gtest/gtest.h>

#include "game/units/field/BattleHelper.h"
#include "game/units/field/FieldWorld.h"

namespace {

using Skirmora::UnitOwner;
using Skirmora::Units::Unit;
namespace sm = Skirmora::Units::StateMachine;

class FieldStates : public fieldtest::FieldWorldTest {
protected:
    void SetUp() override {
        FieldWorldTest::SetUp();
        thinking = false;
    }
};

}  // namespace

TEST_F(FieldStates, TheAttackStateSwitchesToAPriorityTargetThenAttacksIt) {
    auto& hitter = Kind("Hitter", {{"priorityTypes", "Base"}, {"attackRange", 3}});
    auto& tank = Kind("Tank", {{"unitType", "Tank"}, {"enemyUnitProgression", {{"baseHealth", 50}}}});
    auto& base = Kind("Base", {{"unitType", "Base"}, {"enemyUnitProgression", {{"baseHealth", 50}}}});
    auto* unit = Spawn(hitter, UnitOwner::Ally, {0, 0, 0});
    auto* t = Spawn(tank, UnitOwner::Enemy, {0, 0, 1});
    unit->SetTarget(t);
    // The base appears after the tank became the target, so the switch has to come from the attack
    // state's own scan.
    auto* b = Spawn(base, UnitOwner::Enemy, {0, 0, 2});
    // 70 frames are about 1.17 seconds, past the period of 1 second that an attack speed of 1
    // gives.
    Frames(70);
    const sm::StateAttack attack;
    // One update both switches and strikes: the base falls from 50 to 48, while the tank keeps its
    // health and gets its committed damage withdrawn.
    attack.OnUpdate(*unit);
    EXPECT_EQ(unit->CurrentTarget(), b);
    EXPECT_EQ(b->CurrentHealth(), 48);
    EXPECT_EQ(t->CurrentHealth(), 50);
    EXPECT_EQ(t->EstimatedIncomingDamage(), 0);

    // Already on a priority target: no scan, no switch.
    auto* nearer = Spawn(base, UnitOwner::Enemy, {0, 0, 1.5f});
    Frames(70);
    // The newcomer is also a priority type and is closer, 1.5 against 2, so a scan would have
    // picked it.
    attack.OnUpdate(*unit);
    EXPECT_EQ(unit->CurrentTarget(), b);
    EXPECT_EQ(nearer->CurrentHealth(), 50);
}

TEST_F(FieldStates, TransitionsReadTheTarget) {
    auto& kind = Kind("Soldier", {{"attackRange", 2}});
    auto* unit = Spawn(kind, UnitOwner::Ally, {0, 0, 0});
    auto* far = Spawn(kind, UnitOwner::Enemy, {0, 0, 6});
    auto* friendUnit = Spawn(kind, UnitOwner::Ally, {0, 0, 1});
    const Skirmora::Units::StateTargetAlive alive;
    const Skirmora::Units::StateTargetInRange inRange;
    const Skirmora::Units::StateTransitionTargetFound found;
    const Skirmora::Units::StateTransitionTargetIsEnemy isEnemy;
    struct Row {
        const char* what;
        bool alive, inRange, found, isEnemy;
    };
    // Runs the four predicates on the same unit in its present condition; the text names the row
    // that failed.
    const auto check = [&](const Row& r) {
        EXPECT_EQ(alive.TransitionPredicate(*unit), r.alive) << r.what;
        EXPECT_EQ(inRange.TransitionPredicate(*unit), r.inRange) << r.what;
        EXPECT_EQ(found.TransitionPredicate(*unit), r.found) << r.what;
        EXPECT_EQ(isEnemy.TransitionPredicate(*unit), r.isEnemy) << r.what;
    };
    check({"no target", false, false, false, false});
    unit->SetTarget(far);
    check({"far enemy", true, false, true, true});  // 6 - 0.5 > 2
    unit->SetTarget(friendUnit);
    // 1 - 0.5 is within 2. A unit set as target while on the own side is kept, so just the enemy
    // check turns false.
    check({"friend", true, true, true, false});
    unit->SetTarget(far);
    far->KillUnit();
    // The unit still refers to its despawned target, so found and isEnemy stay true. A transition
    // that needs a living target has to ask for that separately.
    check({"despawned", false, false, true, true});
}

TEST_F(FieldStates, TurretWaitDropsItsTargetAndFollowLeavesMovementAlone) {
    // The speed must be above 0, since a kind that cannot move gets a disabled agent.
    auto& kind = Kind("Soldier", {{"attackRange", 3}, {"movementSpeed", 2}});
    auto* unit = Spawn(kind, UnitOwner::Ally, {0, 0, 0});
    auto* enemy = Spawn(kind, UnitOwner::Enemy, {0, 0, 2});
    unit->SetTarget(enemy);
    const sm::StateWaitTurret wait;
    // Entering drops the target and withdraws the damage committed to it; the update then scans
    // and takes the same enemy again.
    wait.OnEnter(*unit);
    EXPECT_EQ(unit->CurrentTarget(), nullptr);
    EXPECT_EQ(enemy->EstimatedIncomingDamage(), 0);
    wait.OnUpdate(*unit);
    EXPECT_EQ(unit->CurrentTarget(), enemy);

    const sm::StateAttack attack;
    attack.OnEnter(*unit);
    EXPECT_TRUE(unit->Agent()->IsStopped());
    const sm::StateFollowTarget follow;
    // Follow neither stops nor restarts the agent, so the stop left by the attack state lasts
    // until the objective state is entered.
    follow.OnEnter(*unit);
    follow.OnUpdate(*unit);
    EXPECT_TRUE(unit->Agent()->IsStopped());
    const sm::StateGoToObjective go;
    go.OnEnter(*unit);
    EXPECT_FALSE(unit->Agent()->IsStopped());
}

TEST_F(FieldStates, TwoSoldiersFightUnderTheirProfileUntilOneIsBackInItsPool) {
    // Set before the spawns, because Spawn switches the machine off for units made while it is
    // false.
    thinking = true;
    auto& strong = Kind(
        "Strong", {{"attackRange", 2}, {"allyUnitProgression", {{"baseHealth", 30}, {"baseDamage", 4}}}});
    auto& weak =
        Kind("Weak", {{"attackRange", 2}, {"enemyUnitProgression", {{"baseHealth", 10}, {"baseDamage", 1}}}});
    auto* a = Spawn(strong, UnitOwner::Ally, {0, 0, 0});
    // Turned by 180 degrees to face the ally from the start.
    auto* e = Spawn(weak, UnitOwner::Enemy, {0, 0, 2}, 180.f);
    int cleared = 0;
    Skirmora::Units::BattleHelper::EnemyWasClear.Add(engine::DelegateKey::Explicit(&cleared),
                                                     [&cleared] { ++cleared; });
    Frames(60 * 5);
    EXPECT_FALSE(e->IsSpawned());
    EXPECT_EQ(cleared, 1);
    // The weak unit takes three hits of 4 (10, 6, 2, -2) and lands two of 1 before the third.
    EXPECT_EQ(a->CurrentHealth(), 30 - 2);  // two hits taken in the 2.x seconds the fight lasted
    EXPECT_EQ(a->stateMachine->CurrentState()->StateName(), sm::StateName::GoToObjective);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}
