/*
 * Checks how currencies, energy and level results pass between the running game and the save
 * record. Building the main scene copies the currencies from the record into GameManager's
 * statics, and a save copies them back first, so changes to the statics last only once a save has
 * run. To imitate a restart, the tests drop the record in memory with SaveManager::ResetStatics
 * and load it again.
 */
#include "game/lane/GameManager.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/GameTestHost.h"
#include "game/lane/Cheatcode.h"
#include "game/lane/GameHelper.h"
#include "game/lane/LaneScene.h"
#include "game/lane/SaveManager.h"

namespace {

using Pathrift::GameHelper;
using Pathrift::GameManager;
using Pathrift::SaveManager;

class LaneGameManager : public lanetest::LaneTest {};

}  // namespace

TEST_F(LaneGameManager, CurrenciesComeFromTheRecordAndGoBackBeforeEverySave) {
    SaveManager::currentSave.currentGolds = 120;
    SaveManager::currentSave.currentGems = 7;
    SaveManager::currentSave.currentTickets = 2;
    SaveManager::SaveGame();
    // Without this the scene could read the values still in memory, and the test would not prove
    // that they were stored.
    SaveManager::ResetStatics();

    auto main = lanetest::MakeMainScene();
    EXPECT_FALSE(main.controller->Enabled());  // no battle yet
    EXPECT_EQ(GameManager::CurrentGolds, 120);
    EXPECT_EQ(GameManager::CurrentGems, 7);
    EXPECT_EQ(GameManager::CurrentTickets, 2);

    GameHelper::AddGolds(30);
    GameHelper::RemoveGems(2);
    GameHelper::AddTickets(1);
    // The level is written straight to the record, so the save must refresh the currency fields
    // without disturbing the others.
    SaveManager::currentSave.currentLevel = 4;
    host().ApplicationPause(true);
    SaveManager::ResetStatics();
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 150);
    EXPECT_EQ(SaveManager::currentSave.currentGems, 5);
    EXPECT_EQ(SaveManager::currentSave.currentTickets, 3);
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 4);
}

TEST_F(LaneGameManager, AddMoneyGrantsAndSavesAtOnce) {
    auto main = lanetest::MakeMainScene();
    main.game->AddMoney();
    EXPECT_EQ(GameManager::CurrentGolds, 1000);
    EXPECT_EQ(GameManager::CurrentGems, 10);
    // No pause or quit comes before this reset, so the amounts can only survive if AddMoney saved
    // them itself.
    SaveManager::ResetStatics();
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 1000);
    EXPECT_EQ(SaveManager::currentSave.currentGems, 10);
}

TEST_F(LaneGameManager, QuittingSaves) {
    // The returned struct can be dropped, since the scene's objects stay in the host and still
    // receive the quit.
    lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 6;
    host().ApplicationQuit();
    SaveManager::ResetStatics();
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 6);
}

TEST_F(LaneGameManager, LevelEndsRefillEnergyWithoutAnEventAndStopDeployment) {
    auto main = lanetest::MakeMainScene();
    Frames(3);
    main.game->StartGame();
    int energyEvents = 0;
    GameHelper::OnEnergyValueChanged.Add(engine::DelegateKey::Explicit(this), [&](int) { ++energyEvents; });
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        // The first level end switches the controller off, so it is enabled again to make the
        // second check mean something.
        main.controller->SetEnabled(true);
        GameManager::CurrentEnergy = 3;
        win ? main.levels->NotifyLevelCompleted() : main.levels->NotifyLevelFailed();
        EXPECT_EQ(GameManager::CurrentEnergy, 10);
        EXPECT_FALSE(main.controller->Enabled());
    }
    // The refill from 3 to 10 bypasses the change event, so listeners are not told about it.
    EXPECT_EQ(energyEvents, 0);
}

TEST_F(LaneGameManager, DebugKeysCompleteAndFailTheLevel) {
    lanetest::MakeMainScene();
    engine::CreateObject("Cheats")->AddComponent<Pathrift::Cheatcode>();
    Frames(3);
    int completed = 0, failed = 0;
    Pathrift::LevelManager::OnLevelComplete.Add(engine::DelegateKey::Explicit(this), [&] { ++completed; });
    Pathrift::LevelManager::OnLevelFailed.Add(engine::DelegateKey::Explicit(this), [&] { ++failed; });
    engine::Input::PressKey(engine::Key::E);
    Frames(1);
    engine::Input::ReleaseKey(engine::Key::E);
    // A further frame after the release would expose a key that fires twice; the counts must stay
    // at one.
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    engine::Input::PressKey(engine::Key::R);
    Frames(1);
    engine::Input::ReleaseKey(engine::Key::R);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
}
