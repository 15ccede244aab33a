/*
 * Drives a mission over small scripted bases and checks who owns them, whose spawners run and how
 * often victory or defeat is raised. A test lists bases as targets or defended ones and starts the
 * mission, in some cases after Initialize; from then on a base changes hands when damage empties
 * its health. That conquest moves the base to the other list, and emptying a list ends the mission
 * one way or the other. The fixture counts both outcomes in wins and losses, which the test bodies
 * compare after each step.
 */
#include "game/field/Mission.h"

#include <gtest/gtest.h>

#include "game/field/FieldBases.h"

namespace {

using Skirmora::UnitOwner;
using Skirmora::Leveldesign::MilitaryBase;
using Skirmora::Leveldesign::Mission;

class FieldMission : public fieldtest::FieldLevelTest {
protected:
    void SetUp() override {
        FieldLevelTest::SetUp();
        thinking = false;
        kind = &Kind("Soldier");
        Skirmora::Units::UnitFactory::AddPool(*kind);
    }
    MilitaryBase* Base(const std::string& name, UnitOwner owner) {
        // The post-increment places the bases at x = 0, 10, 20, so no two share a position. The
        // last argument is the full health that later checks expect after a refill.
        auto* base = MakeBase(name, owner, {10.f * static_cast<float>(bases++), 0, 0}, 100);
        Script(*base, *kind, {{1.f, 1}, {1.f, 1}});
        return base;
    }
    void Watch(Mission& m) {
        // The address of each counter serves as the key, so the two subscriptions stay distinct.
        // The lambdas capture the fixture, which outlives any mission local to a test body.
        m.onVictory.Add(engine::DelegateKey::Explicit(&wins), [this](Mission*) { ++wins; });
        m.onLoose.Add(engine::DelegateKey::Explicit(&losses), [this](Mission*) { ++losses; });
    }
    // The damage is read from the current health, so a base that was already hit still falls in
    // one call. A second call on the same base gives it back to the other side.
    static void Take(MilitaryBase* base) { base->TakeDamage(base->CurrentHealth()); }

    const Skirmora::Units::UnitData* kind = nullptr;
    int bases = 0;
    int wins = 0;
    int losses = 0;
};

}  // namespace

TEST_F(FieldMission, TakingTheLastTargetWinsOnceAfterRefillingTheHeldBases) {
    auto* target = Base("Target", UnitOwner::Ally);  // the mission makes it the enemy's
    auto* home = Base("Home", UnitOwner::Enemy);
    Mission m;
    m.targetMilitaryBases = {target};
    m.defendMilitaryBases = {home};
    // Both bases were created on the opposite side, so the owner checks can pass only if this call
    // assigned them. The mission stays inactive until StartMission.
    m.Initialize(true);
    EXPECT_EQ(target->owner, UnitOwner::Enemy);
    EXPECT_EQ(home->owner, UnitOwner::Ally);
    EXPECT_FALSE(m.IsActive());
    m.StartMission(false);
    EXPECT_TRUE(m.IsActive());
    EXPECT_TRUE(target->GetSpawner()->IsSpawning());
    EXPECT_FALSE(home->GetSpawner()->IsSpawning());
    home->TakeDamage(30);
    int homeHealthAtWin = 0;
    // The hit above leaves home at 70. Reading 100 inside the victory handler shows that the
    // refill happens before the notification, not after it.
    m.onVictory.Add(engine::DelegateKey::Explicit(&homeHealthAtWin),
                    [&homeHealthAtWin, home](Mission*) { homeHealthAtWin = home->CurrentHealth(); });
    Watch(m);
    Take(target);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(homeHealthAtWin, 100);
    EXPECT_FALSE(target->GetSpawner()->IsSpawning());
    EXPECT_EQ(m.GetDefendMilitaryBases().size(), 2u);
    EXPECT_TRUE(m.GetTargetMilitaryBases().empty());
    // The two bases hold four actions between them, yet the list has two entries.
    EXPECT_EQ(m.GetSpawnerUnitData(), (std::vector<const Skirmora::Units::UnitData*>{kind, kind}));
}

TEST_F(FieldMission, TwoTargetsWinOnTheSecondAndARetakeRestartsTheSpawnerWithoutUndoing) {
    auto* a = Base("A", UnitOwner::Enemy);
    auto* b = Base("B", UnitOwner::Enemy);
    auto* home = Base("Home", UnitOwner::Ally);
    Mission m;
    m.targetMilitaryBases = {a, b};
    m.defendMilitaryBases = {home};
    Watch(m);
    m.Initialize(true);
    m.StartMission(true);
    // One of two targets falls, so the target list still holds b and no victory is raised.
    Take(a);
    EXPECT_EQ(wins, 0);
    // 70 frames are about 1.17 s, past the first action at 1 s. Without this wait the index would
    // still be 0 and the restart check further down would prove nothing.
    Frames(70);  // b's script moves on
    Take(b);
    EXPECT_EQ(wins, 1);
    // The enemy takes b back: it returns to the targets and its script starts over.
    Take(b);
    EXPECT_EQ(b->owner, UnitOwner::Enemy);
    ASSERT_EQ(m.GetTargetMilitaryBases().size(), 1u);
    EXPECT_EQ(m.GetTargetMilitaryBases()[0].Get(), b);
    EXPECT_TRUE(b->GetSpawner()->IsSpawning());
    EXPECT_EQ(b->GetSpawner()->SpawnIndex(), 0);
    EXPECT_FLOAT_EQ(b->GetSpawner()->SpawnTime(), 0.f);
    // The win is not taken back or counted twice, and no loss follows because a and home are still
    // held.
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST_F(FieldMission, LosingTheLastHeldBaseLosesAndRefillsEveryTarget) {
    auto* target = Base("Target", UnitOwner::Enemy);
    auto* home = Base("Home", UnitOwner::Ally);
    Mission m;
    m.targetMilitaryBases = {target};
    m.defendMilitaryBases = {home};
    Watch(m);
    // Initialize is not called here: the bases were created with the owners the mission needs.
    m.StartMission(false);
    target->TakeDamage(40);
    int lostHealth = 0;
    int targetHealth = 0;
    // The target stands at 60 when home falls. The handler sees both at 100, so the targets and
    // the lost base are refilled before the loss is announced.
    m.onLoose.Add(engine::DelegateKey::Explicit(&lostHealth), [&](Mission*) {
        lostHealth = home->CurrentHealth();
        targetHealth = target->CurrentHealth();
    });
    Take(home);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(targetHealth, 100);
    EXPECT_EQ(lostHealth, 100);
    EXPECT_EQ(m.GetTargetMilitaryBases().size(), 2u);
    EXPECT_TRUE(home->GetSpawner()->IsSpawning());
}

TEST_F(FieldMission, EmptyTargetsNeverWinAndALaterMissionLeavesTheHeldBasesAlone) {
    auto* home = Base("Home", UnitOwner::Enemy);
    auto* camObject = engine::CreateObject("Cam");
    auto* cam = camObject->AddComponent<engine::VirtualCamera>();
    camObject->SetActive(false);
    Mission m;
    m.defendMilitaryBases = {home};
    m.cameraLandMark = cam;
    Watch(m);
    // With false, the owner and the camera object are left as they were; the call with true below
    // switches the camera object on.
    m.Initialize(false);
    EXPECT_EQ(home->owner, UnitOwner::Enemy);
    EXPECT_FALSE(camObject->ActiveSelf());
    m.Initialize(true);
    EXPECT_TRUE(camObject->ActiveSelf());
    // Starting with an empty target list does not count as a win.
    m.StartMission(false);
    EXPECT_EQ(wins, 0);
}

TEST_F(FieldMission, DisposeStopsSpawnersAndUnsubscribesOnceEvenTwice) {
    auto* a = Base("A", UnitOwner::Enemy);
    auto* home = Base("Home", UnitOwner::Ally);
    Mission m;
    m.targetMilitaryBases = {a};
    m.defendMilitaryBases = {home};
    Watch(m);
    m.StartMission(false);
    Take(a);  // a is now held by the player
    ASSERT_EQ(wins, 1);
    m.Dispose();
    // The second call must find nothing left to undo, and the state checked below is the same as
    // after one call.
    m.Dispose();
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(a->GetSpawner()->IsSpawning());
    EXPECT_EQ(a->onMilitaryBaseWasConquered.Count(), 0u);
    EXPECT_EQ(home->onMilitaryBaseWasConquered.Count(), 0u);
    EXPECT_EQ(a->owner, UnitOwner::Ally);  // owners stay
    {
        Mission scoped;
        scoped.targetMilitaryBases = {home};
        // Starting subscribes once to the base. The mission's destructor has to remove that
        // handler, since Dispose is not called in this block.
        scoped.StartMission(false);
        EXPECT_EQ(home->onMilitaryBaseWasConquered.Count(), 1u);
    }
    EXPECT_EQ(home->onMilitaryBaseWasConquered.Count(), 0u);  // a mission gone leaves no handler
}
