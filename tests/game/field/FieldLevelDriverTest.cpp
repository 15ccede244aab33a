/*
 * Plays a two-mission field level from preparation to win or loss and checks owners, spawners,
 * events, saved level and gold. SetUp places three bases, hands them to a FieldLevel that stays
 * inactive until its missions are filled, and steps one frame so that the first mission is already
 * prepared when a test body starts. The tests call StartGame on the manager and then drain bases
 * with direct damage instead of waiting for units to fight. The win and loss counters live in the
 * fixture and are fed by the level's static events.
 */
#include "game/field/FieldLevel.h"

#include <gtest/gtest.h>

#include "game/field/FieldBases.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"

namespace {

using Skirmora::SaveManager;
using Skirmora::UnitOwner;
using Skirmora::Leveldesign::FieldLevel;
using Skirmora::Leveldesign::MilitaryBase;
using Skirmora::Leveldesign::Mission;

// A level of two missions: take A (defending Home), then take B.
class FieldLevelDriver : public fieldtest::FieldLevelTest {
protected:
    void SetUp() override {
        FieldLevelTest::SetUp();
        thinking = false;
        manager->economySO = &economy;
        kind = &Kind("Soldier");
        // Home starts as Enemy and A as Ally, the reverse of what the first mission needs, so the
        // owner checks pass only if preparing the mission has switched them.
        home = MakeBase("Home", UnitOwner::Enemy, {0, 0, -20});
        a = MakeBase("A", UnitOwner::Ally, {0, 0, 0});
        b = MakeBase("B", UnitOwner::Ally, {20, 0, 0});
        Script(*a, *kind, {{1.f, 1}});
        Script(*b, *kind, {{1.f, 1}});
        auto* object = engine::CreateObject("Level");
        object->SetActive(false);
        level = object->AddComponent<FieldLevel>();
        Mission first;
        first.missionName = "First";
        first.targetMilitaryBases = {a};
        first.defendMilitaryBases = {home};
        Mission second;
        second.missionName = "Second";
        second.targetMilitaryBases = {b};
        second.defendMilitaryBases = {home};
        level->missions = {first, second};
        object->SetActive(true);
        // These events belong to the class and not to this one level, so the counters would also
        // count another FieldLevel created in a test.
        FieldLevel::OnLevelWon.Add(engine::DelegateKey::Explicit(&won), [this](FieldLevel*) { ++won; });
        FieldLevel::OnLevelLost.Add(engine::DelegateKey::Explicit(&lost), [this](FieldLevel*) { ++lost; });
        Frames(1);
    }
    // Deals exactly the health that is left, which makes the base change owner and refill. A
    // second call therefore works on a full base again.
    static void Take(MilitaryBase* base) { base->TakeDamage(base->CurrentHealth()); }

    Skirmora::EconomySO economy;
    const Skirmora::Units::UnitData* kind = nullptr;
    MilitaryBase* home = nullptr;
    MilitaryBase* a = nullptr;
    MilitaryBase* b = nullptr;
    FieldLevel* level = nullptr;
    int won = 0;
    int lost = 0;
};

}  // namespace

TEST_F(FieldLevelDriver, TheFirstMissionIsPreparedAndTheGameStartPlaysIt) {
    EXPECT_EQ(a->owner, UnitOwner::Enemy);
    EXPECT_EQ(home->owner, UnitOwner::Ally);
    EXPECT_EQ(b->owner, UnitOwner::Ally);  // the second mission is not prepared yet
    EXPECT_EQ(level->CurrentMission(), nullptr);
    manager->StartGame();
    ASSERT_NE(level->CurrentMission(), nullptr);
    EXPECT_EQ(level->CurrentMission()->missionName, "First");
    EXPECT_NE(Skirmora::Units::UnitFactory::FindPool("Soldier"), nullptr);
    EXPECT_TRUE(a->GetSpawner()->IsSpawning());
    // 70 frames of 1/60 s are about 1.17 s, just past the 1 s delay of A's single scripted
    // soldier.
    Frames(70);
    EXPECT_EQ(Out("Soldier").size(), 1u);
}

TEST_F(FieldLevelDriver, WinningEveryMissionCompletesTheLevelAndAdvancesTheRecord) {
    manager->StartGame();
    Take(a);
    ASSERT_NE(level->CurrentMission(), nullptr);
    EXPECT_EQ(level->CurrentMission()->missionName, "Second");
    EXPECT_EQ(b->owner, UnitOwner::Enemy);
    EXPECT_TRUE(b->GetSpawner()->IsSpawning());
    EXPECT_FALSE(a->GetSpawner()->IsSpawning());
    EXPECT_EQ(won, 0);
    // Long enough for B's soldier to come out after its 1 s delay. A was taken before its own
    // delay had passed, so the soldier at the front is B's.
    Frames(70);
    auto* enemy = Out("Soldier").front();
    ASSERT_TRUE(enemy->stateMachine);
    // Switched on by hand, so that finding it off after the win proves the end of the level did
    // it.
    enemy->stateMachine->SetEnabled(true);
    Take(b);
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(level->IsOver());
    // The record starts at level 1, where completing pays 5 gold and failing pays 1.
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 2);
    EXPECT_EQ(Skirmora::GameManager::CurrentGolds, 5);
    EXPECT_FALSE(enemy->stateMachine->Enabled());  // the gesture froze the battle
    Take(b);                                       // after the end nothing more is reported
    Take(b);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
}

TEST_F(FieldLevelDriver, LosingTheHeldBaseFailsTheLevelAndTheRecordStays) {
    manager->StartGame();
    Take(home);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
    EXPECT_EQ(Skirmora::GameManager::CurrentGolds, 1);
    EXPECT_FALSE(a->GetSpawner()->IsSpawning());
}

TEST_F(FieldLevelDriver, BasesOfLaterMissionsShowTheirSideFromTheStart) {
    auto* c = MakeBase("C", UnitOwner::Enemy, {-20, 0, 0});
    // MakeBase has already put an Enemy base on layer 13. Moving it to 12 makes the check below
    // depend on the level setting the layer again, although C belongs to the second mission and no
    // game is started.
    c->groundCollider->sceneObject().SetLayer(12);  // as placed, before any mission saw it
    auto* object = engine::CreateObject("Other");
    object->SetActive(false);
    auto* other = object->AddComponent<FieldLevel>();
    Mission first;
    first.targetMilitaryBases = {a};
    first.defendMilitaryBases = {home};
    Mission later;
    later.targetMilitaryBases = {c};
    other->missions = {first, later};
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(c->owner, UnitOwner::Enemy);  // its own side, not yet the mission's doing
    EXPECT_EQ(c->groundCollider->sceneObject().Layer(), 13);
}
