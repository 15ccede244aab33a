/*
 * Checks the in-level HUD as part of the whole main scene, driven by taps at fixed screen points.
 * The pause button switches the time scale between 1 and 0, and the tests follow what that stops,
 * what keeps running and what is left of it when another screen replaces the HUD.
 */
#include "game/ui/Screen_HUD.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/lane/GameManager.h"
#include "game/lane/SaveManager.h"
#include "game/ui/MainSceneTest.h"

namespace {

using Pathrift::GameManager;
using ScreenHud = maintest::MainSceneTest;

}  // namespace

TEST_F(ScreenHud, ShowsTheSavedLevelAndTheHealthBarsWhileShown) {
    Begin(1);
    EXPECT_FALSE(Active("UI/HealthBars"));
    // Level 1 is already loaded, so changing the save now shows that the label is read when the
    // HUD appears.
    Pathrift::SaveManager::currentSave.currentLevel = 5;
    TapStart();
    EXPECT_EQ(TextOf("UI/Hud/Level"), "Level 5");
    EXPECT_TRUE(Active("UI/HealthBars"));
    Ui()->DisplayLevelFailedScreen(0);
    EXPECT_FALSE(Active("UI/HealthBars"));
}

// The battle stops on game time; the energy regenerates on real time.
TEST_F(ScreenHud, PauseStopsTheBattleWhileTheEnergyRegenerates) {
    Begin(1);
    TapStart();
    auto* enemy = Base("EnemyBase");
    GameManager::CurrentEnergy = 0;
    TapPause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_FALSE(Active("UI/Hud/Playing"));
    EXPECT_TRUE(Active("UI/Hud/Paused"));
    const double gameTime = engine::Time::Now();
    // The energy is read after the pause because TapPause itself runs two frames, in which some
    // may already have come back.
    const int energy = GameManager::CurrentEnergy;
    Seconds(4.f);  // past the script's first unit at 3 s, had the game run
    EXPECT_EQ(engine::Time::Now(), gameTime);
    EXPECT_TRUE(enemy->sceneObject().GetComponentsInChildren<Pathrift::Unit>().empty());
    EXPECT_EQ(GameManager::CurrentEnergy, energy + 3);

    TapPause();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(Active("UI/Hud/Playing"));
    EXPECT_FALSE(Active("UI/Hud/Paused"));
}

TEST_F(ScreenHud, APauseOutlivesTheHud) {
    Begin(1);
    TapStart();
    TapPause();
    // Leaving the HUD must not resume the game, so the time scale stays at 0 on the start screen.
    Ui()->DisplayStageScreen(*Ui()->ScreensStage().startScreen);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    Ui()->DisplayStageScreen(*Ui()->ScreensStage().hudScreen);
    // When shown again, the HUD has to match the game that is still stopped instead of starting on
    // its playing face.
    EXPECT_TRUE(Active("UI/Hud/Paused"));
    EXPECT_FALSE(Active("UI/Hud/Playing"));
    TapPause();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}
