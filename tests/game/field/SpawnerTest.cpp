/*
 * Covers the scripted spawner of a base, its plan of times and energy, and the simpler spawner
 * that plays rows. Most tests give a base a script of delay and count pairs, start its spawner,
 * step frames and inspect the units that are out. Time is counted in frames at 60 a second, so
 * frame counts are chosen to stop just after an expected action and before the next one. Ownership
 * and attacks on the base change where units appear, or whether they appear at all.
 */
#include "game/field/Spawner.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/field/FieldBases.h"
#include "game/field/GameManager.h"
#include "game/field/SimpleEnemySpawn.h"

namespace {

using Skirmora::UnitOwner;
using Skirmora::Leveldesign::SpawnerAction;
using Skirmora::Leveldesign::SpawnerSequence;

class FieldSpawner : public fieldtest::FieldLevelTest {
protected:
    void SetUp() override {
        FieldLevelTest::SetUp();
        thinking = false;
    }
};

}  // namespace

TEST_F(FieldSpawner, ThePlanSumsDelaysAndSpendsEnergyWithinTheCap) {
    auto& cheap = Kind("Cheap", {{"price", 20}});
    auto& dear = Kind("Dear", {{"price", 30}});
    SpawnerSequence sequence;
    sequence.OnSpawnActionChanged();  // no actions: nothing changes
    EXPECT_EQ(sequence.totalDuration, 0.f);
    SpawnerAction a;
    a.spawnUnitType = &cheap;
    a.spawnDelay = 2;
    a.spawnCount = 1;
    SpawnerAction b;
    b.spawnUnitType = &dear;
    b.spawnDelay = 1;
    b.spawnCount = 2;
    sequence.spawnActions = {a, b};
    // Spawn times are running sums of the delays: 2, then 2 + 1 = 3. Energy starts at the cap of
    // 50 and the first action costs 1 x 20, leaving 30. The second costs 2 x 30, and the result
    // may go below zero.
    sequence.OnSpawnActionChanged();
    EXPECT_FLOAT_EQ(sequence.spawnActions[0].spawnTime, 2.f);
    EXPECT_FLOAT_EQ(sequence.spawnActions[1].spawnTime, 3.f);
    EXPECT_FLOAT_EQ(sequence.spawnActions[0].remainingEnergy, 30.f);
    EXPECT_FLOAT_EQ(sequence.spawnActions[1].remainingEnergy, -22.f);  // min(50, 30 + 8) - 60
    EXPECT_FLOAT_EQ(sequence.totalDuration, 3.f);
    EXPECT_FLOAT_EQ(sequence.totalSpawnCount, 3.f);
}

TEST_F(FieldSpawner, ActionsRunAtTheirTimesOneAFrameAndThePassRestarts) {
    auto& kind = Kind("Soldier");
    Skirmora::Units::UnitFactory::AddPool(kind);
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    // The delays put the actions at 1 s, 2 s and 2 s. Two are due at once, which shows that one
    // frame runs one action.
    Script(*base, kind, {{1.f, 1}, {1.f, 1}, {0.f, 1}});
    std::vector<std::pair<int, long>> runs;  // (index, frame)
    base->GetSpawner()->onExecuteSequence.Add(
        engine::DelegateKey::Explicit(&runs),
        [&runs](const SpawnerAction&, int i) { runs.emplace_back(i, engine::Time::FrameCount()); });
    base->GetSpawner()->StartSpawn();
    const long start = engine::Time::FrameCount();
    // 190 frames cover runs near frames 60, 120, 121 and 181. The next would come near 241, so
    // exactly four units are out.
    Frames(60 * 3 + 10);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_NEAR(static_cast<double>(runs[0].second - start), 60, 1);
    EXPECT_NEAR(static_cast<double>(runs[1].second - start), 120, 1);
    EXPECT_EQ(runs[2].second, runs[1].second + 1);  // equal times: the next frame
    EXPECT_EQ(runs[3].first, 0);
    EXPECT_NEAR(static_cast<double>(runs[3].second - runs[2].second), 60, 1);
    EXPECT_EQ(Out("Soldier").size(), 4u);
    base->GetSpawner()->StopSpawn();
    const auto index = base->GetSpawner()->SpawnIndex();
    // Two seconds would be enough for several more actions; after StopSpawn neither the unit count
    // nor the index moves.
    Frames(120);
    EXPECT_EQ(Out("Soldier").size(), 4u);
    EXPECT_EQ(base->GetSpawner()->SpawnIndex(), index);
}

TEST_F(FieldSpawner, UnitsAppearNearTheSpawnPointAndAtTheOtherOneWhileAttacked) {
    auto& kind = Kind("Soldier");
    Skirmora::Units::UnitFactory::AddPool(kind);
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    // With an offset allowed, the position is checked only to lie within 1 of the spawn point at
    // (0, 0, 4).
    base->GetSpawner()->spawnPoint->maxSpawnOffset = 1.f;
    Script(*base, kind, {{0.5f, 1}});
    base->GetSpawner()->StartSpawn();
    Frames(35);
    ASSERT_EQ(Out("Soldier").size(), 1u);
    EXPECT_LE(glm::distance(Out("Soldier")[0]->Position(), glm::vec3(0, 0, 4)), 1.f + 1e-4f);
    EXPECT_EQ(Out("Soldier")[0]->GetOwner(), UnitOwner::Enemy);
    // The damage comes before the second run of the 0.5 s script, so that unit appears at the
    // other point, and exactly on it.
    base->TakeDamage(1);
    Frames(30);
    ASSERT_EQ(Out("Soldier").size(), 2u);
    EXPECT_NEAR(glm::distance(Out("Soldier")[1]->Position(), glm::vec3(-4, 0, 0)), 0.f, 1e-4f);

    // Held by the player: the action runs, spawns nothing, and the script goes on.
    base->owner = UnitOwner::Ally;
    Frames(30);
    EXPECT_EQ(Out("Soldier").size(), 2u);
    // A script with one action wraps to index 0 after each run.
    EXPECT_EQ(base->GetSpawner()->SpawnIndex(), 0);
}

TEST_F(FieldSpawner, AColumnIsDrawnFromRightToLeftAtItsSpacing) {
    auto& kind = Kind("Soldier", {{"drawBlockRange", 2}});
    Skirmora::Units::UnitFactory::AddPool(kind);
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    Script(*base, kind, {{0.1f, 3}});
    base->GetSpawner()->StartSpawn();
    // The action is due at 0.1 s, or 6 frames. Three units at spacing 2 span 4, from x = 2 to x =
    // -2, and one frame of sweep covers 12 / 60 = 0.2.
    Frames(7);  // the action runs: the first unit at once
    ASSERT_EQ(Out("Soldier").size(), 1u);
    EXPECT_NEAR(Out("Soldier")[0]->Position().x, 2.f - 0.2f, 1e-3f);  // one step in from the right end
    base->GetSpawner()->StopSpawn();                                  // a column being drawn goes on
    // The sweep needs 4 / 12 s, which is 20 frames, so 25 finish the column.
    Frames(25);                                                       // 4 units of sweep at 12 a second
    const auto units = Out("Soldier");
    ASSERT_EQ(units.size(), 3u);
    // A unit is placed on the first frame that passes its slot, so it can be off by up to one step
    // of 0.2; the tolerance allows for that.
    EXPECT_NEAR(units[1]->Position().x - units[0]->Position().x, -2.f, 0.25f);
    EXPECT_NEAR(units[2]->Position().x - units[1]->Position().x, -2.f, 0.25f);
    for (auto* u : units) EXPECT_NEAR(u->Position().z, 4.f, 1e-4f);
}

TEST_F(FieldSpawner, AColumnWithoutSpacingStandsOnTheSpawnPoint) {
    // Spacing 0 gives the sweep no width, so all three units must stand on the same point without
    // any being lost.
    auto& kind = Kind("Soldier", {{"drawBlockRange", 0}});
    Skirmora::Units::UnitFactory::AddPool(kind);
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    Script(*base, kind, {{0.1f, 3}});
    base->GetSpawner()->StartSpawn();
    Frames(10);
    base->GetSpawner()->StopSpawn();
    const auto units = Out("Soldier");
    ASSERT_EQ(units.size(), 3u);
    for (auto* u : units) EXPECT_NEAR(glm::distance(u->Position(), glm::vec3(0, 0, 4)), 0.f, 1e-4f);
}

TEST_F(FieldSpawner, TheSimpleSpawnerPlaysRowsOnceTheGameStartsAndHoldsWhileThePlayerHasTheBase) {
    auto& kind = Kind("Soldier");
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 0});
    auto* object = engine::CreateObject("Simple");
    // The object stays inactive until the fields are filled, so the component does not run with
    // them unset.
    object->SetActive(false);
    auto* simple = object->AddComponent<Skirmora::Leveldesign::SimpleEnemySpawn>();
    simple->militaryBase = base;
    simple->enemyUnitData = &kind;
    simple->spawnTransform = object;
    object->SetActive(true);
    Frames(60 * 4);
    EXPECT_TRUE(Out("Soldier").empty());  // not before the game starts
    manager->StartGame();
    // The handler for the game's start removes itself once the event has fired.
    EXPECT_EQ(Skirmora::GameManager::OnGameStart.Count(), 0u);
    // 145 frames are about 2.42 s, just short of the first row at 2.5 s; the ten frames below
    // carry the clock past it.
    Frames(60 * 2 + 25);
    EXPECT_TRUE(Out("Soldier").empty());
    Frames(10);  // 2.5 s after the start
    auto units = Out("Soldier");
    ASSERT_EQ(units.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(units[static_cast<std::size_t>(i)]->Position().x, -1.25f + 0.5f * i, 1e-4f);

    base->owner = UnitOwner::Ally;
    // While the player holds the base the timer is frozen, neither running on nor reset, so it
    // goes on from this value when the enemy has it back.
    const float held = simple->SpawnDelta();
    Frames(60 * 6);
    EXPECT_EQ(Out("Soldier").size(), 5u);
    EXPECT_FLOAT_EQ(simple->SpawnDelta(), held);
    base->owner = UnitOwner::Enemy;
    Frames(60 * 5 + 5);
    EXPECT_EQ(Out("Soldier").size(), 10u);
}
