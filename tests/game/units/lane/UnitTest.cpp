/*
 * Follows a lane unit through its life: spawning with stats from its data, walking, queueing,
 * finding and attacking targets, and leaving the game by death, by reaching the lane's end, by
 * touching an opponent or by its lane being disabled. Most tests define a kind, spawn it through a
 * base, place it and then step frames. Some call the unit directly so that nothing moves between
 * set-up and check. Energy is a static count on GameManager, so tests that watch it across an
 * event set it just before.
 */
#include "game/units/lane/Unit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/services/HealthBarLibrary.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/units/lane/LaneWorld.h"

namespace {

using Pathrift::GameManager;
using Pathrift::Unit;
using Pathrift::UnitOwner;

class LaneUnit : public lanetest::LaneWorldTest {};

}  // namespace

TEST_F(LaneUnit, SpawnTakesTheSideTheStatsAndTheLaneEnd) {
    auto& kind = Kind("Soldier", {{"movementSpeed", 3},
                                  {"attackSpeed", 2},
                                  {"attackRange", 2.5},
                                  {"unitProgression", {{"baseDamage", 2.5}, {"baseHealth", 3.5}}}});
    struct Case {
        UnitOwner side;
        int layer;
        float z;
        engine::SplineDirection direction;
    };
    // Both sides spawn the same kind, so the differences come from the side alone: allies start at
    // z = 0 and go forward, enemies start at the far end and go backward. Damage 2.5 and health
    // 3.5 round to the even 2 and 4, and attack speed 2 becomes 0.5 seconds between attacks.
    for (const Case c : {Case{UnitOwner::Ally, 10, 0.f, engine::SplineDirection::Forward},
                         Case{UnitOwner::Enemy, 11, kLaneLength, engine::SplineDirection::Backward}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        Unit* unit = Spawn(kind, c.side);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetOwner(), c.side);
        EXPECT_EQ(unit->sceneObject().Layer(), c.layer);
        EXPECT_NEAR(Z(unit), c.z, 1e-4);
        EXPECT_EQ(unit->follower->direction, c.direction);
        EXPECT_FLOAT_EQ(unit->moveSpeed, 3.f);
        EXPECT_FLOAT_EQ(unit->BaseAttackSpeed(), 0.5f);
        EXPECT_EQ(unit->BaseAttackDamage(), 2);
        EXPECT_EQ(unit->maxHealth, 4);
        EXPECT_EQ(unit->CurrentHealth(), 4);
        EXPECT_FLOAT_EQ(unit->attackRange, 2.5f);
        EXPECT_EQ(unit->CurrentLane(), lane);
    }
}

TEST_F(LaneUnit, TheLevelsMoveSpeedOverridesTheDataWhenAboveZero) {
    auto& kind = Kind("Soldier", {{"movementSpeed", 3}});
    auto* levels = engine::CreateObject("Levels")->AddComponent<Pathrift::LevelManager>();
    // A level speed of 0 means no override, so the data's 3 stays. The speed is checked with no
    // frame in between, so it has to be settled during the spawn, and SetMoveSpeed must come
    // before it.
    for (const float levelSpeed : {0.f, 1.5f}) {
        levels->SetMoveSpeed(levelSpeed);
        Unit* unit = Spawn(kind, UnitOwner::Ally);
        EXPECT_FLOAT_EQ(unit->moveSpeed, levelSpeed > 0.f ? levelSpeed : 3.f);
    }
}

TEST_F(LaneUnit, ReachingTheEndOfItsLaneDamagesThatBaseByItsPrice) {
    // The base's surface is at z = 21, 1 beyond the end of the lane. A range of 0.1 keeps the unit
    // from stopping to attack it, so it walks right to the end.
    auto& kind = Kind("Soldier", {{"price", 4}, {"attackRange", 0.1}});
    Unit* unit = Spawn(kind, UnitOwner::Ally);
    engine::Ref<Unit> ref = unit;
    // Five seconds cover the 20 long lane at the default speed of 4, and ten more frames leave
    // some slack. The unit is gone afterwards, so only the Ref may be asked about it.
    Frames(60 * 5 + 10);
    EXPECT_FALSE(ref);
    EXPECT_EQ(enemyBase->CurrentHealth(), 96);
    EXPECT_EQ(TakeSeamCalls(), std::vector<std::string>{"PlaySimpleHaptic"});
    EXPECT_EQ(GameManager::CurrentEnergy, 10);
}

TEST_F(LaneUnit, UnitsQueueBehindFriendsAndWalkOnWhenTheyLeave) {
    Unit* blocker = Spawn(Kind("Waiter"), UnitOwner::Ally);
    Place(blocker, 0.5);  // z = 10
    Unit* walker = Spawn(Kind("Soldier"), UnitOwner::Ally);
    // At the default speed of 4, three seconds would take a free walker to z = 12, so stopping
    // near 8.5 shows that the blocker holds it.
    Frames(180);
    // The blocking ray is 1 long from the walker's centre; the blocker's front is at z = 9.5.
    EXPECT_NEAR(Z(walker), 8.5f, 0.1f);
    EXPECT_FLOAT_EQ(walker->CurrentSpeed(), 0.f);
    const float held = Z(walker);
    Frames(60);
    EXPECT_FLOAT_EQ(Z(walker), held);
    // Moves the blocker to z = 18. Half a second of free walking is then about 2 units, so asking
    // for more than 1 leaves room for starting up.
    Place(blocker, 0.9);
    Frames(30);
    EXPECT_GT(Z(walker), held + 1.f);
}

TEST_F(LaneUnit, ScansPickTheNearestQualifyingTarget) {
    // The side lanes are equally far from the middle one, so equal percents give an exact tie and
    // a difference in percent alone decides who is nearer.
    auto* left = MakeLane("Left", {-1.5f, 0, 0}, {-1.5f, 0, kLaneLength});
    auto* right = MakeLane("Right", {1.5f, 0, 0}, {1.5f, 0, kLaneLength});
    struct Case {
        const char* name;
        bool canAttackFlying;
        bool flyers;
        double leftPercent, rightPercent, middlePercent;  // < 0: no target there
        const char* expected;                             // "left", "right", "middle" or "none"
    };
    // The attacker stands at z = 10. A side target at 0.5 is 1.5 away and one at 0.55 is about 1.8
    // away. The middle target at 0.7 is 4 away, too far for a range of 3 even when measured to its
    // surface.
    const std::vector<Case> cases = {
        {"nearest wins", false, false, 0.5, 0.55, -1, "left"},
        {"nearest wins, other side", false, false, 0.55, 0.5, -1, "right"},
        {"a tie goes to the first the query returns", false, false, 0.5, 0.5, -1, "left"},
        {"flyers are skipped by ground attackers", false, true, 0.5, -1, -1, "none"},
        {"flyers are taken by anti-air", true, true, 0.5, -1, -1, "left"},
        {"out of attack range", false, false, -1, -1, 0.7, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& attackerKind = Kind("Waiter", {{"canAttackFlying", c.canAttackFlying}, {"attackRange", 3}});
        auto& targetKind = Kind("Waiter", {{"isFlying", c.flyers}});
        Unit* attacker = Spawn(attackerKind, UnitOwner::Ally);
        Place(attacker, 0.5);
        std::vector<std::pair<std::string, Unit*>> targets;
        // A negative percent adds nothing. The order of the calls below matters for the tie, where
        // the left target is created first and is expected to win.
        auto add = [&](const char* name, Pathrift::Lane* on, double percent) {
            if (percent < 0) return;
            Unit* t = Spawn(targetKind, UnitOwner::Enemy, on);
            Place(t, percent);
            targets.emplace_back(name, t);
        };
        add("left", left, c.leftPercent);
        add("right", right, c.rightPercent);
        add("middle", lane, c.middlePercent);
        // Called directly instead of stepping frames, so the scan sees exactly the positions set
        // above.
        const bool found = attacker->CheckTargets();
        std::string chosen = "none";
        for (auto& [name, t] : targets)
            if (attacker->CurrentTarget() == t) chosen = name;
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(found, std::string(c.expected) != "none");
        // Clears the attacker and its targets, and the frame after it lets the removal finish.
        // Otherwise units of this case could be found by the scan of the next one.
        engine::Destroy(&attacker->sceneObject());
        for (auto& [name, t] : targets) engine::Destroy(&t->sceneObject());
        Frames(1);
    }
}

TEST_F(LaneUnit, RangeIsMeasuredToTheTargetsSurface) {
    auto& kind = Kind("Waiter", {{"attackRange", 3}});
    Unit* unit = Spawn(kind, UnitOwner::Ally);
    // The target's radius is 1.3 and the range is 3, so the limit between centres is 4.3. At 4.2
    // the surface is 2.9 away and in range, and at 4.4 it is 3.1 away and out of range.
    for (const float distance : {4.2f, 4.4f}) {
        auto* target = MakeBase("Target", UnitOwner::Enemy, {distance, 0, 0}, 1.3f);
        unit->SetTarget(target);
        EXPECT_EQ(unit->IsTargetInAttackRange(), distance < 4.3f) << distance;
        engine::DestroyImmediate(&target->sceneObject());
        EXPECT_FALSE(unit->IsTargetInAttackRange());  // a destroyed target is out of range
        EXPECT_TRUE(unit->HasTargetReference());      // though the reference still counts as found
    }
}

TEST_F(LaneUnit, AttacksKeepTheirPeriodAfterTheStartUpTime) {
    auto& attacker = Kind("Soldier", {{"attackSpeed", 2}, {"startUpTime", 0.3}, {"attackRange", 3}});
    // Health of 1000 keeps the target alive for the whole run, so the attacks are never cut short.
    auto& dummy = Kind("Waiter", {{"unitProgression", {{"baseHealth", 1000}}}});
    Unit* target = Spawn(dummy, UnitOwner::Enemy);
    Place(target, 0.3);  // z = 6
    Unit* unit = Spawn(attacker, UnitOwner::Ally);
    Frames(30);  // spawn time passes: the last attack is long ago
    double entered = -1;
    std::vector<double> hits;
    int health = target->CurrentHealth();
    // Health is sampled once per frame, so each recorded time is the frame in which the loss was
    // seen. The current state is tested for null before its name is read.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const bool attacking =
            unit->stateMachine->CurrentState() &&
            unit->stateMachine->CurrentState()->StateName() == Pathrift::StateName::Attacking;
        if (attacking && entered < 0) entered = engine::Time::Now();
        if (target->CurrentHealth() != health) {
            health = target->CurrentHealth();
            hits.push_back(engine::Time::Now());
        }
    }
    ASSERT_GE(entered, 0.0);
    ASSERT_GE(hits.size(), 4u);
    // The first hit waits for the start-up time of 0.3. Later hits are 0.5 apart, since attack
    // speed 2 means two attacks per second. Both upper limits allow two frames, because a hit can
    // only fall on a frame.
    EXPECT_GT(hits[0] - entered, 0.3);
    EXPECT_LT(hits[0] - entered, 0.3 + 2.0 / 60);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GT(hits[i] - hits[i - 1], 0.5 - 1e-6);
        EXPECT_LT(hits[i] - hits[i - 1], 0.5 + 2.0 / 60);
    }
    // Each hit takes 1, so health lost equals hits seen. Two hits landing in one frame would be
    // recorded once but cost 2, and would fail here.
    EXPECT_EQ(1000 - target->CurrentHealth(), static_cast<int>(hits.size()));
    EXPECT_FLOAT_EQ(unit->CurrentSpeed(), 0.f);  // stops while attacking
}

TEST_F(LaneUnit, DeathShowsZeroAndOnlyEnemyDeathsGiveEnergy) {
    struct Case {
        UnitOwner side;
        int energyAfter;
    };
    // Both cases start from 4 energy with a reward of 3. An enemy's death gives 7 and an ally's
    // leaves 4. If the second blow killed again, the enemy case would end at 10.
    for (const Case c : {Case{UnitOwner::Enemy, 7}, Case{UnitOwner::Ally, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        GameManager::CurrentEnergy = 4;
        auto& kind = Kind("Waiter", {{"energyReward", 3}, {"unitProgression", {{"baseHealth", 3}}}});
        Unit* unit = Spawn(kind, c.side);
        engine::Ref<Unit> ref = unit;
        unit->TakeDamage(1);
        EXPECT_EQ(unit->CurrentHealth(), 2);
        // Takes 5 from the 2 left, so health must stop at 0 instead of going to -3. The unit can
        // still be read after this, as it is only gone after the next frame.
        unit->TakeDamage(5);
        unit->TakeDamage(5);  // a second hit in the same frame does not kill again
        EXPECT_EQ(unit->CurrentHealth(), 0);
        const engine::HealthBar* bar = nullptr;
        // Finds the unit's own bar among those lent out, since the bases have bars as well.
        for (auto* b : host().System<engine::HealthBarLibrary>().LentBars())
            if (b->Target() == &unit->sceneObject()) bar = b;
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->Current(), 0.f);
        EXPECT_EQ(GameManager::CurrentEnergy, c.energyAfter);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(LaneUnit, HealingIsNotSupported) {
    Unit* unit = Spawn(Kind("Waiter"), UnitOwner::Ally);
    // Health is the call that would heal; the value itself is read through CurrentHealth.
    EXPECT_THROW(unit->Health(1), engine::NotSupported);
}

TEST_F(LaneUnit, DisablingTheLaneRemovesEveryUnitOnItWithoutEnergy) {
    std::vector<engine::Ref<Unit>> units;
    for (int i = 0; i < 3; ++i) units.emplace_back(Spawn(Kind("Waiter"), UnitOwner::Enemy));
    units.emplace_back(Spawn(Kind("Waiter"), UnitOwner::Ally));
    auto* other = MakeLane("Other", {5, 0, 0}, {5, 0, kLaneLength});
    engine::Ref<Unit> elsewhere = Spawn(Kind("Waiter"), UnitOwner::Ally, other);
    // Enemy deaths normally give energy, so three enemies leaving this lane would raise the 2 if
    // their removal counted as kills.
    GameManager::CurrentEnergy = 2;
    lane->Disable();
    // Checked before a frame runs: the units must drop out of the event during Disable itself,
    // while their objects need only be gone after the next frame.
    EXPECT_TRUE(lane->OnDisabled.Empty());  // every unit has left the lane's event
    Frames(1);
    for (auto& u : units) EXPECT_FALSE(u);
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(GameManager::CurrentEnergy, 2);
}

TEST_F(LaneUnit, ASelfDestructingUnitRemovesOnlyItselfOnTouchingAnOpponent) {
    Unit* target = Spawn(Kind("Waiter", {{"unitProgression", {{"baseHealth", 5}}}}), UnitOwner::Enemy);
    Place(target, 0.2);  // z = 4
    auto* beside = MakeLane("Beside", {0.8f, 0, 0}, {0.8f, 0, kLaneLength});
    Spawn(Kind("Waiter"), UnitOwner::Ally,
          beside);  // touching the bomber at the start: same side, nothing happens
    // The tiny range keeps the bomber from stopping to attack before it touches the target at z =
    // 4.
    engine::Ref<Unit> bomber =
        Spawn(Kind("Bomber", {{"attackRange", 0.01}, {"energyReward", 5}}), UnitOwner::Ally);
    GameManager::CurrentEnergy = 1;
    // The first check comes while only the friend on the lane beside it has been touched. The
    // second leaves time to reach the opponent.
    Frames(20);
    EXPECT_TRUE(bomber);
    Frames(60);
    EXPECT_FALSE(bomber);
    // The target keeps its full health, so the contact costs only the bomber. The untouched base
    // shows that it did not leave by the lane's end.
    EXPECT_EQ(target->CurrentHealth(), 5);
    EXPECT_EQ(GameManager::CurrentEnergy, 1);
    EXPECT_EQ(enemyBase->CurrentHealth(), 100);
}

TEST_F(LaneUnit, TheAnimatorFollowsSpeedAndAttacksAndTheTurretTurnsOnlyAboutTheVertical) {
    auto& kind = Kind("Soldier", {{"movementSpeed", 3}, {"attackRange", 3}, {"turnSpeed", 50}});
    auto& dummy = Kind("Waiter", {{"unitProgression", {{"baseHealth", 100}}}});
    // The target stands 2 to the side of the walker's path, so the turret has to turn away from
    // straight ahead to face it.
    auto* side = MakeLane("Side", {2, 0, 0}, {2, 0, kLaneLength});
    Unit* target = Spawn(dummy, UnitOwner::Enemy, side);
    Place(target, 0.25);                            // (2, 0, 5)
    target->transform().SetPosition({2, 1.5f, 5});  // higher up: the turn stays flat
    Unit* unit = Spawn(kind, UnitOwner::Ally);
    Frames(1);
    EXPECT_FLOAT_EQ(unit->animator->GetFloat("Speed"), 3.f);
    bool attacked = false;
    // Stops at the first frame in which the trigger is set, so the speed and the turret are
    // checked at the moment of the attack.
    for (int i = 0; i < 180 && !attacked; ++i) {
        Frames(1);
        attacked = unit->animator->IsTriggerSet("Attack");
    }
    EXPECT_TRUE(attacked);
    EXPECT_FLOAT_EQ(unit->animator->GetFloat("Speed"), 0.f);
    // Turns the local forward axis into world space. The direction to compare with has its height
    // removed, because the raised target must not tilt the turret. A dot product above 0.99 allows
    // about 8 degrees of error.
    const glm::vec3 ahead = unit->rotatingPart->transform().Rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 toTarget =
        glm::normalize(glm::vec3(2, 0, 5) - glm::vec3(unit->Position().x, 0, unit->Position().z));
    EXPECT_NEAR(ahead.y, 0.f, 1e-4);
    EXPECT_GT(glm::dot(ahead, toTarget), 0.99f);
}
