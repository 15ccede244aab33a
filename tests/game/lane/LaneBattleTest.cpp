/*
 * Plays battles on the fixture level, from deployment through the controller to the fall of a
 * base. The level loads during the first frames, and StartGame then enables deployment and
 * spawning. Two counters record the level results and also stop PlayFor, while TakeSeamCalls hands
 * over the haptic and display calls made since it was last asked. Tests that need a unit at a
 * certain spot set its follower's percent along the lane instead of waiting for it to walk there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTestHost.h"
#include "game/lane/GameHelper.h"
#include "game/lane/LaneScene.h"
#include "game/lane/SaveManager.h"
#include "game/lane/Spawner.h"
#include "game/units/lane/Unit.h"

namespace {

using Pathrift::GameManager;
using Pathrift::LevelManager;
using Pathrift::SaveManager;
using Pathrift::UnitOwner;

// A whole lane battle on the fixture level 7 (one lane, an enemy base with a two-step script),
// run frame by frame through the host.
class LaneBattle : public lanetest::LaneTest {
protected:
    void SetUp() override {
        LaneTest::SetUp();
        main = lanetest::MakeMainScene(10);
        // Must be set before the frames below, because the level to load is taken from the record
        // while they run.
        SaveManager::currentSave.currentLevel = 7;
        grunt = host().Assets().Load<Pathrift::UnitData>("units/Grunt");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use grunt
        // without a null check.
        ASSERT_NE(grunt, nullptr);
        Frames(3);
        ASSERT_NE(main.levels->CurrentLevel(), nullptr);
        LevelManager::OnLevelComplete.Add(engine::DelegateKey::Explicit(this), [this] { ++completed; });
        LevelManager::OnLevelFailed.Add(engine::DelegateKey::Explicit(this), [this] { ++failed; });
        // Throws away the calls made during setup, so each test sees only its own.
        TakeSeamCalls();
    }
    // Finds a base of the loaded level by object name, or returns null. Callers use the result
    // unchecked, so the name must exist and a level must be loaded.
    Pathrift::MilitaryBase* Base(const char* name) {
        for (const auto& b : main.levels->CurrentLevel()->levelBases)
            if (b->sceneObject().Name() == name) return b.Get();
        return nullptr;
    }
    Pathrift::Lane* TheLane() { return main.levels->Lanes().front().Get(); }
    // Units are children of the base that spawned them, but a base can change sides. The count
    // therefore walks both bases and goes by each unit's own owner.
    int UnitsOf(UnitOwner side) {
        int n = 0;
        for (auto* base : {Base("PlayerBase"), Base("EnemyBase")})
            for (auto* u : base->sceneObject().GetComponentsInChildren<Pathrift::Unit>())
                n += u->GetOwner() == side;
        return n;
    }
    // Plays like the unit selector: deploys whenever the energy covers the price.
    void PlayFor(float seconds, bool deploy) {
        // Stops at the first result or when the time is up. Running out of time leaves both
        // counters at 0, so callers must assert the outcome they expect.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && completed + failed == 0; ++frame) {
            // The return value is ignored on purpose: a refused deployment costs nothing and is
            // tried again on the next frame.
            if (deploy && GameManager::CurrentEnergy >= grunt->price)
                main.controller->Notify_SpawnUnit(*grunt);
            Frames(1);
        }
    }

    lanetest::MainScene main;
    const Pathrift::UnitData* grunt = nullptr;
    int completed = 0;
    int failed = 0;
};

}  // namespace

TEST_F(LaneBattle, StartGameWiresTheBattle) {
    EXPECT_FALSE(main.controller->Enabled());
    EXPECT_FALSE(Base("EnemyBase")->CanSpawn());
    EXPECT_EQ(TheLane()->EnemyBase(), Base("EnemyBase"));  // claimed by its spawner
    main.game->StartGame();
    EXPECT_EQ(TakeSeamCalls(), std::vector<std::string>{"DisplayHealthBar true"});
    EXPECT_TRUE(main.controller->Enabled());
    EXPECT_TRUE(Base("EnemyBase")->CanSpawn());
    EXPECT_TRUE(Base("PlayerBase")->CanSpawn());
    EXPECT_EQ(main.game->SelectedLane(), TheLane());
    EXPECT_TRUE(TheLane()->outline->Enabled());
}

TEST_F(LaneBattle, DeploymentPaysWithoutCooldownAndIsRefusedWhileTheStartIsOccupied) {
    main.game->StartGame();
    TakeSeamCalls();
    GameManager::CurrentEnergy = 10;
    EXPECT_TRUE(main.controller->Notify_SpawnUnit(*grunt));
    // A grunt costs 3 here: 10 - 3 = 7 now, and 7 - 3 = 4 after the second deployment below.
    EXPECT_EQ(GameManager::CurrentEnergy, 7);
    EXPECT_EQ(TakeSeamCalls(), std::vector<std::string>{"PlaySimpleHaptic"});
    // Empties the log so that the message found below must come from the refused call.
    engine::Log::Clear();
    EXPECT_FALSE(main.controller->Notify_SpawnUnit(*grunt));  // the first one still stands there
    EXPECT_EQ(GameManager::CurrentEnergy, 7);
    EXPECT_TRUE(Logged("CANT SPAWN"));
    EXPECT_TRUE(TakeSeamCalls().empty());
    // Once it has walked clear, the next call deploys at once.
    auto* first = Base("PlayerBase")->sceneObject().GetComponentInChildren<Pathrift::Unit>();
    first->follower->SetPercent(0.2);
    // No frame runs between the move and the next call, so physics has to be told the new position
    // or it would still find the unit at the start.
    engine::PhysicsWorld::Current().SyncTransforms();
    EXPECT_TRUE(main.controller->Notify_SpawnUnit(*grunt));
    EXPECT_EQ(GameManager::CurrentEnergy, 4);
    EXPECT_EQ(UnitsOf(UnitOwner::Ally), 2);
}

TEST_F(LaneBattle, ObstructionTestsAtBothEnds) {
    auto* lane = TheLane();
    struct Case {
        const char* name;
        UnitOwner unitSide;
        double percent;
        bool allyCheck;   // IsSpawnObstructed(Ally, 1)
        bool enemyCheck;  // IsSpawnObstructedByOpponents(Enemy, 4)
    };
    // The start check blocks on a unit of either side, while the far-end check counts only
    // opponents of the side passed in. The lane is 20 long, so 0.825 leaves 0.175 * 20 = 3.5,
    // which is inside the range of 4.
    const std::vector<Case> cases = {
        {"player's unit at the start", UnitOwner::Ally, 0.0, true, false},
        {"opponent's unit at the start", UnitOwner::Enemy, 0.0, true, false},
        {"player's unit at the far end", UnitOwner::Ally, 1.0, false, true},
        {"player's unit 3.5 from the far end", UnitOwner::Ally, 0.825, false, true},
        {"opponent's unit at the far end", UnitOwner::Enemy, 1.0, false, false},
        {"player's unit mid-lane", UnitOwner::Ally, 0.5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* base = Base(c.unitSide == UnitOwner::Ally ? "PlayerBase" : "EnemyBase");
        base->SpawnUnit(*grunt, *lane);
        // The newest unit comes last in the list, so this is the one just spawned.
        auto* unit = base->sceneObject().GetComponentsInChildren<Pathrift::Unit>().back();
        unit->follower->SetPercent(c.percent);
        engine::PhysicsWorld::Current().SyncTransforms();
        EXPECT_EQ(lane->IsSpawnObstructed(UnitOwner::Ally, 1.f), c.allyCheck);
        EXPECT_EQ(lane->IsSpawnObstructedByOpponents(UnitOwner::Enemy, 4.f), c.enemyCheck);
        // Removed at once, since a unit left on the lane would affect the next row.
        engine::DestroyImmediate(&unit->sceneObject());
    }
}

TEST_F(LaneBattle, AHeldEnemyEndFreezesTheScriptsClock) {
    main.game->StartGame();
    auto* spawner = Base("EnemyBase")->sceneObject().GetComponent<Pathrift::Spawner>();
    Frames(60);
    const float before = spawner->spawnTime;
    EXPECT_NEAR(before, 1.f, 0.05f);
    // Spawning through the base skips the controller, so no energy is spent.
    Base("PlayerBase")->SpawnUnit(*grunt, *TheLane());
    auto* holder = Base("PlayerBase")->sceneObject().GetComponentInChildren<Pathrift::Unit>();
    holder->follower->SetPercent(1.0);
    // With no speed the unit stays at the far end and keeps blocking it.
    holder->moveSpeed = 0.f;
    Frames(120);
    // Two seconds pass, but the script's clock may move by two frames at most. Once the holder is
    // gone it carries on from the same value, so no step of the script is skipped.
    EXPECT_NEAR(spawner->spawnTime, before, 2.f / 60);
    engine::DestroyImmediate(&holder->sceneObject());
    Frames(60);
    EXPECT_NEAR(spawner->spawnTime, before + 1.f, 0.05f);
}

TEST_F(LaneBattle, DeployingUntilTheEnemyBaseFallsCompletesTheLevel) {
    main.game->StartGame();
    TakeSeamCalls();
    PlayFor(120.f, true);
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    // The record moves on to level 8 at once, while level 7 stays loaded until the next level is
    // asked for. That is why the old bases can still be inspected below.
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 8);
    EXPECT_EQ(main.levels->currentLevel, "Level_8");
    EXPECT_EQ(GameManager::CurrentEnergy, GameManager::MaxEnergy);
    EXPECT_FALSE(main.controller->Enabled());
    EXPECT_TRUE(Logged("Level completed !"));
    auto calls = TakeSeamCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "ShowLevelComplete 0 1");
    // The taken base changed side, refilled and stopped spawning; its lane is off and empty.
    EXPECT_EQ(Base("EnemyBase")->GetOwner(), UnitOwner::Ally);
    EXPECT_EQ(Base("EnemyBase")->CurrentHealth(), 6);
    EXPECT_FALSE(Base("EnemyBase")->CanSpawn());
    EXPECT_FALSE(TheLane()->Enabled());
    // Removed units disappear only as a frame runs, so counting straight away could still find
    // some.
    Frames(1);
    EXPECT_EQ(UnitsOf(UnitOwner::Ally) + UnitsOf(UnitOwner::Enemy), 0);

    main.levels->NotifyLoadNextLevel();
    // Leaves time for the old scene to unload and the new one to load, which takes several frames.
    Frames(100);
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    EXPECT_EQ(main.levels->CurrentLevel()->sceneObject().Name(), "Level8");
    EXPECT_EQ(host().Scenes().GetSceneByName("Level_7"), nullptr);
}

TEST_F(LaneBattle, LettingTheOpponentThroughFailsTheLevel) {
    main.game->StartGame();
    TakeSeamCalls();
    PlayFor(120.f, false);
    ASSERT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 7);
    EXPECT_EQ(main.levels->currentLevel, "Level_7");
    EXPECT_FALSE(main.controller->Enabled());
    // Grunts that reached the base each played the simple haptic; the failure comes last.
    auto calls = TakeSeamCalls();
    // Guards the end() - 2 below, which would be invalid with fewer than two calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"PlayFailHaptic", "ShowLevelFailed 0"}));
    EXPECT_EQ(Base("PlayerBase")->GetOwner(), UnitOwner::Enemy);  // it fell to the opponent

    // After a failure the current level is still Level_7, so this loads the same level again. The
    // base that fell belonged to the old copy, so an Ally owner proves the reload.
    main.levels->NotifyLoadNextLevel();
    Frames(100);
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    EXPECT_EQ(main.levels->CurrentLevel()->StartingBase()->GetOwner(), UnitOwner::Ally);  // a fresh copy
}
