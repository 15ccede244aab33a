/*
 * Plays a level to victory or defeat through the real main scene and checks what the result screen
 * does afterwards, and when. Each timed test slows the game to half speed, so a delay counted in
 * game time takes twice as long as one in real time and the two can be told apart. Checks come in
 * pairs just before and just after a delay runs out.
 */
#include "game/lane/ResultScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/ScreenAnimator.h"
#include "game/lane/SaveManager.h"
#include "game/lane/Screen_Defeat.h"
#include "game/lane/Screen_Victory.h"
#include "game/ui/MainSceneTest.h"

namespace {

using ResultScreenTest = maintest::MainSceneTest;

// Deals one point more than the health left, so a single hit takes the base whatever health the
// level gave it.
void Take(Pathrift::MilitaryBase* base) {
    base->TakeDamage(base->health + 1);
}

}  // namespace

TEST_F(ResultScreenTest, VictoryFiresTheSideConfettiAt06AndTheTopAt13SecondsOfGameTime) {
    Begin(1);
    TapStart();
    // The scale changes before the base falls, so the whole confetti delay runs at half speed.
    engine::Time::SetTimeScale(0.5f);
    Take(Base("EnemyBase"));
    auto* victory = Ui()->ScreensStage().levelCompleted.Get();
    EXPECT_TRUE(victory->IsDisplayed());
    EXPECT_FALSE(Ui()->ScreensStage().hudScreen->IsDisplayed());
    EXPECT_FALSE(Active("UI/HealthBars"));
    // Counts plays rather than asking whether the effect is still running, so a burst that has
    // already ended is still seen.
    auto playing = [&](const char* name) {
        return Get<engine::ParticleSystem>(std::string("UI/Victory/") + name)->PlayCount();
    };
    Seconds(1.1f);  // 0.55 s of game time
    EXPECT_EQ(playing("ConfettiSide1") + playing("ConfettiSide2"), 0);
    // 1.3 s in all is 0.65 s of game time, so this check and the one before it bracket the 0.6 s
    // mark.
    Seconds(0.2f);
    EXPECT_EQ(playing("ConfettiSide1"), 1);
    EXPECT_EQ(playing("ConfettiSide2"), 1);
    Seconds(1.2f);  // 1.25 s
    EXPECT_EQ(playing("ConfettiTop"), 0);
    Seconds(0.2f);
    EXPECT_EQ(playing("ConfettiTop"), 1);
}

TEST_F(ResultScreenTest, TheGoldRewardVariantWritesThePlusSign) {
    Begin(1);
    Ui()->ScreensStage().levelCompleted->Display(250);
    EXPECT_EQ(TextOf("UI/Victory/Gold"), "+250");
}

struct ContinueCase {
    const char* what;
    bool win;
    const char* screen;
    const char* next;  // the scene loaded after the continue
    // Read straight after the base falls: a win must add no failure haptic, a defeat exactly one.
    int failHaptics;
};

class ResultContinue : public maintest::MainSceneTest, public testing::WithParamInterface<ContinueCase> {};

// At half speed: the unload waits 0.5 s of game time (1 s), the load 1.5 s of real time, and the
// start screen 1.5 s of game time (3 s).
TEST_P(ResultContinue, SwapsTheLevelSceneAndBringsBackTheStartScreen) {
    const ContinueCase& c = GetParam();
    Begin(1);
    TapStart();
    Take(Base(c.win ? "EnemyBase" : "PlayerBase"));
    auto* screen = Get<Pathrift::ResultScreen>(c.screen);
    ASSERT_TRUE(screen->IsDisplayed());
    EXPECT_EQ(host().System<engine::Haptics>().Count(engine::HapticPreset::Failure), c.failHaptics);
    int continued = 0;
    // The count tells one raise from two, and later shows whether a click still gets through.
    screen->OnClickContinue.Add(engine::DelegateKey::Explicit(this), [&] { ++continued; });

    engine::Time::SetTimeScale(0.5f);
    TapContinue();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Get<engine::ScreenAnimator>(c.screen)->OutroCount(), 1);
    Seconds(0.9f);
    EXPECT_TRUE(IsOpen("Level_1"));
    Seconds(0.2f);  // 1.1 s
    EXPECT_FALSE(IsOpen("Level_1"));
    EXPECT_FALSE(IsOpen(c.next));
    Seconds(0.5f);  // 1.6 s
    EXPECT_TRUE(IsOpen(c.next));
    EXPECT_TRUE(screen->IsDisplayed());
    // The next scene is already open, yet the result screen has to stay up until 3 s. The checks
    // at 2.9 s and 3.1 s bracket that moment.
    Seconds(1.3f);  // 2.9 s
    EXPECT_TRUE(screen->IsDisplayed());
    Seconds(0.2f);
    EXPECT_FALSE(screen->IsDisplayed());
    EXPECT_TRUE(Ui()->ScreensStage().startScreen->IsDisplayed());
    // A win moves on to the next level, while a defeat offers the same one again.
    EXPECT_EQ(TextOf("UI/Start/Level"), c.win ? "Level 2" : "Level 1");
    // Hidden, the screen no longer listens to its button.
    screen->btnContinue->OnClick.Raise();
    EXPECT_EQ(continued, 1);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultContinue,
                         testing::Values(ContinueCase{"victory", true, "UI/Victory", "Level_2", 0},
                                         ContinueCase{"defeat", false, "UI/Defeat", "Level_1", 1}),
                         [](const testing::TestParamInfo<ContinueCase>& param) {
                             // The case's word becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(param.param.what);
                         });
