/*
 * Runs the start screen inside the main-scene fixture and checks the labels it fills from the
 * current save, then the hand-over to battle when its button is tapped. Both tests call Begin(1)
 * first and reach the screen through the UI manager's stage screens. The second one logs the spawn
 * controller's state from inside OnClickStart, so it checks the order of the steps as well as
 * their result.
 */
#include "game/ui/Screen_Start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/HealthBarLibrary.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SpawnController.h"
#include "game/ui/MainSceneTest.h"
#include "game/ui/Screen_HUD.h"

namespace {

using Pathrift::SaveManager;
using ScreenStart = maintest::MainSceneTest;

}  // namespace

TEST_F(ScreenStart, ShowsTheSavedLevelAndTheRawAmountsWhenDisplayed) {
    Begin(1);
    EXPECT_TRUE(Ui()->ScreensStage().startScreen->IsDisplayed());
    EXPECT_EQ(TextOf("UI/Start/Level"), "Level 1");

    SaveManager::currentSave.currentLevel = 7;
    SaveManager::currentSave.currentGolds = 12500;
    SaveManager::currentSave.currentGems = 42;
    EXPECT_EQ(TextOf("UI/Start/Gold"), "0");  // written by Display only
    Ui()->DisplayStageScreen(*Ui()->ScreensStage().startScreen);
    EXPECT_EQ(TextOf("UI/Start/Level"), "Level 7");
    EXPECT_EQ(TextOf("UI/Start/Gold"), "12500");
    EXPECT_EQ(TextOf("UI/Start/Gems"), "42");
}

TEST_F(ScreenStart, StartButtonSwapsInTheHudThenStartsTheBattle) {
    Begin(1);
    auto* start = Ui()->ScreensStage().startScreen.Get();
    std::vector<std::string> seen;
    // Recording the state instead of asserting it here lets the later size check also catch a
    // second raise, once the screen is hidden.
    start->OnClickStart.Add(engine::DelegateKey::Explicit(this), [&] {
        seen.push_back(std::string("controller ") +
                       (Pathrift::SpawnController::Instance()->Enabled() ? "on" : "off"));
    });
    TapStart();
    EXPECT_EQ(seen, std::vector<std::string>{"controller off"});  // raised before the battle starts
    EXPECT_FALSE(start->IsDisplayed());
    EXPECT_TRUE(Ui()->ScreensStage().hudScreen->IsDisplayed());
    EXPECT_TRUE(Pathrift::SpawnController::Instance()->Enabled());
    EXPECT_TRUE(Base("EnemyBase")->CanSpawn());
    EXPECT_EQ(Game()->SelectedLane(), Levels()->Lanes().front().Get());
    EXPECT_TRUE(Active("UI/HealthBars"));
    EXPECT_TRUE(host().System<engine::HealthBarLibrary>().ShowAll());

    // Hidden, the screen no longer listens to its button.
    start->StartButton()->OnClick.Raise();
    EXPECT_EQ(seen.size(), 1u);
}
