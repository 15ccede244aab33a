/*
 * Exercises a base's health, change of owner, attacked state and damage estimate, and the animator
 * that scales its model. The bases come from the shared fixture, which gives each its own health
 * asset, hitbox and spawner. Damage is mostly dealt by direct calls, so the numbers are exact; one
 * test lets a real unit do the fighting. Conquest is observed through an event on the base itself,
 * and time-based behaviour by stepping frames.
 */
#include "game/field/MilitaryBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/field/FieldBases.h"
#include "game/units/field/ProgressionData.h"

namespace {

using Skirmora::UnitOwner;
using Skirmora::Leveldesign::MilitaryBase;

using FieldBase = fieldtest::FieldLevelTest;

}  // namespace

TEST_F(FieldBase, MaxHealthScalesTheAssetByItsCurveAndModifier) {
    Skirmora::Units::AllyProgressionData curve;
    curve.statGrowth = 1.f;
    Skirmora::Leveldesign::MilitaryBaseProgressionData growth;
    growth.referenceProgressionData = &curve;  // baseHealth 5000 by default
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    base->progressionData = &growth;
    base->healthModifier = 0.5f;
    // 5000 * 1 * 0.5 = 2500. After the curve alone changes to 1.25 the same call gives 3125, so
    // the maximum is worked out on request and not kept from the first call.
    EXPECT_EQ(base->MaxHealth(), 2500);
    curve.statGrowth = 1.25f;
    EXPECT_EQ(base->MaxHealth(), 3125);
}

TEST_F(FieldBase, ZeroHealthChangesOwnerOnceRefillsAndRespawnsTheTurretForTheNewSide) {
    auto& gun = Kind("Gun", {{"unitType", "Turret"}, {"movementSpeed", 2}});
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0}, 100);
    auto* turretObject = engine::Instantiate(*gun.unitTemplate, &base->sceneObject());
    base->militaryBaseTurret = turretObject->GetComponent<Skirmora::Units::Unit>();
    base->militaryBaseTurretData = &gun;
    // MakeBase activated the base before it had a turret, so it is initialized again now that both
    // turret fields are set.
    base->Initialize(UnitOwner::Enemy);
    Frames(1);
    EXPECT_EQ(base->militaryBaseTurret->GetOwner(), UnitOwner::Enemy);
    EXPECT_EQ(base->sceneObject().Layer(), MilitaryBase::ENEMY_GROUND_LAYER);

    std::vector<UnitOwner> conquered;
    // Records the owner as it is when the event arrives, which shows that the base has already
    // changed side by then.
    base->onMilitaryBaseWasConquered.Add(engine::DelegateKey::Explicit(&conquered),
                                         [&conquered](MilitaryBase* b) { conquered.push_back(b->owner); });
    base->TakeDamage(40);
    EXPECT_EQ(base->CurrentHealth(), 60);
    EXPECT_TRUE(conquered.empty());
    base->TakeDamage(60);  // exactly what is left
    ASSERT_EQ(conquered, std::vector<UnitOwner>{UnitOwner::Ally});
    EXPECT_EQ(base->CurrentHealth(), base->MaxHealth());
    EXPECT_EQ(base->sceneObject().Layer(), MilitaryBase::ALLY_GROUND_LAYER);
    // Fetched from the base again instead of reusing an earlier pointer, because the conquest
    // respawns the turret.
    auto* turret = base->militaryBaseTurret.Get();
    EXPECT_EQ(turret->GetOwner(), UnitOwner::Ally);
    EXPECT_EQ(turret->sceneObject().Layer(), 10);
    EXPECT_TRUE(turret->sceneObject().ActiveSelf());
    // The turret's navigation agent stays off even though its kind has a movement speed of 2.
    EXPECT_FALSE(turret->Agent()->Enabled());
    EXPECT_EQ(Skirmora::Units::BattleHelper::AllyCounter(), 1);  // the turret counts once, on its side
    EXPECT_EQ(Skirmora::Units::BattleHelper::EnemyCounter(), 0);
    // 1000 damage against 100 health causes one change of side, not several, and the refilled base
    // loses nothing.
    base->TakeDamage(1000);  // the surplus is dropped
    EXPECT_EQ(conquered.size(), 2u);
    EXPECT_EQ(base->CurrentHealth(), base->MaxHealth());
}

TEST_F(FieldBase, AHitKeepsTheBaseAttackedForTheBufferTime) {
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0}, 100);
    Frames(1);
    base->TakeDamage(1);
    const double hitAt = engine::Time::Now();
    EXPECT_TRUE(base->IsCurrentlyAttacked());
    int frames = 0;
    // The limit of 200 frames, about 3.3 s, turns a state that never ends into a failed check
    // instead of an endless loop.
    while (base->IsCurrentlyAttacked() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // The buffer is 1.5 s. The state is looked at once per frame, so the measured time may run
    // over by up to one frame; 1e-4 allows for rounding.
    EXPECT_GE(engine::Time::Now() - hitAt, 1.5 - 1e-4);
    EXPECT_LT(engine::Time::Now() - hitAt, 1.5 + 1.0 / 60 + 1e-4);
}

TEST_F(FieldBase, HealingIsCappedAndTheEstimateIgnoresCommittedDamage) {
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0}, 100);
    base->TakeDamage(30);
    // 70 + 50 would be 120, so the cap at the maximum of 100 applies.
    base->Health(50);
    EXPECT_EQ(base->CurrentHealth(), 100);
    // 500 announced damage is more than the base's whole health, yet the estimate stays at 100 and
    // the base remains a target.
    base->AddIncomingDamage(500);
    EXPECT_EQ(base->EstimatedHealth(), 100);
    EXPECT_TRUE(base->IsTargetable());
    // Taking back more than was added stops at 0 and does not go to -300.
    base->RemoveIncomingDamage(800);
    EXPECT_EQ(base->EstimatedIncomingDamage(), 0);
}

TEST_F(FieldBase, UnitsOfTheOtherSideTakeTheBaseWithTheirBuildingModifier) {
    // The layer mask has to contain 13, the layer MakeBase gives an Enemy base.
    auto& breaker = Kind("Breaker", {{"attackRange", 1},
                                     {"buildingDamageModifier", 2.5},
                                     {"priorityTypes", "Base"},
                                     {"allyUnitSettings", {{"oppositeSideLayerMask", {11, 13}}}},
                                     {"allyUnitProgression", {{"baseDamage", 5}, {"baseHealth", 100}}}});
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0}, 30);
    bool taken = false;
    base->onMilitaryBaseWasConquered.Add(engine::DelegateKey::Explicit(&taken),
                                         [&taken](MilitaryBase*) { taken = true; });
    Spawn(breaker, UnitOwner::Ally, {0, 0, 2.5f});
    // Two hits take 24 of the 30 health and the third finishes it, with 4 s allowed for the walk
    // and the attacks.
    Frames(60 * 4);  // 12 a hit (12.5 rounds to even): three hits
    EXPECT_TRUE(taken);
    EXPECT_EQ(base->owner, UnitOwner::Ally);
}

TEST_F(FieldBase, TheAnimatorPopsInAndAHitInterruptsTheLastAnimation) {
    auto* object = engine::CreateObject("Animated");
    // Kept inactive until the model is assigned, since enabling starts the pop-in on that model.
    object->SetActive(false);
    auto* model = engine::CreateObject("Model", object);
    auto* animator = object->AddComponent<Skirmora::Leveldesign::MilitaryBaseAnimator>();
    animator->targetScaleTween = model;
    object->SetActive(true);  // enabling pops it in
    EXPECT_EQ(model->transform().LocalScale(), glm::vec3(0.f));
    Frames(50);
    EXPECT_NEAR(model->transform().LocalScale().x, 1.f, 1e-4f);
    animator->Despawn();
    Frames(35);  // past the in-back dip above 1
    EXPECT_LT(model->transform().LocalScale().x, 0.9f);
    animator->TakeDamage();  // kills the pop-out: the scale snaps back to 1 first
    EXPECT_NEAR(model->transform().LocalScale().x, 1.f, 1e-4f);
    // The snap back to 1 is followed by a new hit animation, which is already running.
    EXPECT_TRUE(animator->AnimationSequence().IsActive());
}
