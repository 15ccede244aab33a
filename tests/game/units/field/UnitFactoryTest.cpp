/*
 * Follows the per-kind unit pools through filling, spawning, replacement, recall and a late hit on
 * a unit that is already back. Pools belong to UnitFactory as static state and are found by unit
 * name; the fixture's Spawn makes a kind's pool on first use. Pool contents are checked beside
 * BattleHelper's counters per side, because a unit that leaves the battle has to change both.
 */
#include "game/units/field/UnitFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/units/field/BattleHelper.h"
#include "game/units/field/FieldWorld.h"

namespace {

using Skirmora::UnitOwner;
using Skirmora::Units::BattleHelper;
using Skirmora::Units::UnitFactory;

using FieldUnitFactory = fieldtest::FieldWorldTest;

}  // namespace

TEST_F(FieldUnitFactory, AddPoolsLogsEachKindAndFillsTwentyOneUnitsOnePerFrame) {
    const std::vector<const Skirmora::Units::UnitData*> three = {&Kind("A"), &Kind("B"), &Kind("C")};
    UnitFactory::AddPools(three);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(CountLogged(std::string("adding ") + name + " to pools"), 1) << name;
        ASSERT_NE(UnitFactory::FindPool(name), nullptr);
        // AddPools makes one unit per pool at once and leaves the rest to later frames, so a kind
        // can be spawned right after the call.
        EXPECT_EQ(UnitFactory::FindPool(name)->TotalObjectCount(), 1);
    }
    EXPECT_EQ(UnitFactory::PoolCount(), 3u);
    Frames(10);
    // 1 + 10 frames = 11, though B is the second of three kinds: the pools fill side by side and
    // do not wait for each other.
    EXPECT_EQ(UnitFactory::FindPool("B")->TotalObjectCount(), 11);
    // Fifteen more frames would make 26 units; the fill stops at 21.
    Frames(15);
    EXPECT_EQ(UnitFactory::FindPool("B")->TotalObjectCount(), 21);
    // Under the field game manager, named after the unit.
    EXPECT_EQ(UnitFactory::FindPool("A")->inPoolTransform->transform().Parent(), &manager->transform());
    EXPECT_EQ(UnitFactory::FindPool("A")->inPoolTransform->Name(), "Pool A");
}

TEST_F(FieldUnitFactory, ASpawnedUnitIsPlacedActiveAndCountedForItsSide) {
    auto& kind = Kind("Soldier");
    const glm::vec3 at{3, 0, 4};
    auto* unit = Spawn(kind, UnitOwner::Enemy, at, 90.f);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->sceneObject().ActiveInHierarchy());
    EXPECT_TRUE(unit->Enabled());
    EXPECT_NEAR(glm::distance(unit->Position(), at), 0.f, 1e-5f);
    // A yaw of 90 degrees turns forward from +Z to +X, so the dot product with +X is 1.
    EXPECT_NEAR(glm::dot(unit->Rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1.f, 1e-5f);
    EXPECT_EQ(unit->sceneObject().Layer(), 11);
    EXPECT_EQ(unit->GetOwner(), UnitOwner::Enemy);
    EXPECT_EQ(BattleHelper::EnemyCounter(), 1);
    EXPECT_EQ(UnitFactory::FindPool("Soldier")->OutOfPool().size(), 1u);
}

TEST_F(FieldUnitFactory, ANameWithoutPoolIsAnErrorPassedToTheCaller) {
    // The error is logged and also thrown, so a caller that can meet an unknown name has to catch
    // it.
    EXPECT_THROW(UnitFactory::Spawn("Nobody", {0, 0, 0}, glm::quat(1, 0, 0, 0), UnitOwner::Enemy),
                 std::out_of_range);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    auto* stray = engine::CreateObject("Stray");
    UnitFactory::Add("Nobody", stray);  // ignored
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(FieldUnitFactory, ASecondPoolForANameDestroysTheFirstWithItsUnits) {
    auto& kind = Kind("Soldier");
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
    engine::Ref<Skirmora::Units::Unit> inBattle(Spawn(kind, UnitOwner::Ally, {0, 0, 0}));
    ASSERT_TRUE(inBattle);
    UnitFactory::AddPool(kind);
    Frames(1);
    EXPECT_FALSE(inBattle);
    EXPECT_EQ(UnitFactory::PoolCount(), 1u);
    EXPECT_EQ(UnitFactory::FindPool("Soldier")->OutOfPool().size(), 0u);
    EXPECT_EQ(BattleHelper::AllyCounter(), 0);  // a unit destroyed in battle is counted out
}

TEST_F(FieldUnitFactory, ResetPoolsRecallsEveryUnitWithoutTheFactory) {
    auto& kind = Kind("Soldier");
    std::vector<Skirmora::Units::Unit*> units;
    for (int i = 0; i < 3; ++i) units.push_back(Spawn(kind, UnitOwner::Enemy, {2.f * i, 0, 0}));
    auto* pool = UnitFactory::FindPool("Soldier");
    // Taken before the recall: the total must not change, because units go back to the pool and
    // are not destroyed. That also keeps the raw pointers in the list valid for the checks below.
    const int total = pool->TotalObjectCount();
    UnitFactory::ResetPools();
    EXPECT_TRUE(pool->OutOfPool().empty());
    EXPECT_EQ(pool->TotalObjectCount(), total);
    for (auto* u : units) {
        EXPECT_FALSE(u->sceneObject().ActiveSelf());
        EXPECT_EQ(u->transform().Parent(), &pool->inPoolTransform->transform());
        EXPECT_FALSE(u->IsSpawned());
    }
    EXPECT_EQ(BattleHelper::EnemyCounter(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(FieldUnitFactory, DamageToAUnitAlreadyBackInItsPoolIsIgnored) {
    auto& kind = Kind("Soldier");
    auto* unit = Spawn(kind, UnitOwner::Enemy, {0, 0, 0});
    int cleared = 0;
    BattleHelper::EnemyWasClear.Add(engine::DelegateKey::Explicit(&cleared), [&cleared] { ++cleared; });
    auto* pool = UnitFactory::FindPool("Soldier");
    // Counted while the unit is out, so the one return adds exactly 1 however often the unit is
    // killed.
    const int idle = pool->IdleCount();
    unit->TakeDamage(100);  // dies: back to its pool
    unit->TakeDamage(5);    // a second hit of the same frame
    unit->KillUnit();
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    EXPECT_EQ(BattleHelper::EnemyCounter(), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);  // no "not out of the pool"
    // 10 - 100 = -90. Had the later hit of 5 counted, the health would be -95.
    EXPECT_EQ(unit->CurrentHealth(), -90);
}
