#include "game/lane/Tutorial.h"

#include <gtest/gtest.h>

#include "engine/services/HealthBarLibrary.h"
#include "game/lane/GameManager.h"
#include "game/lane/TutorialManager.h"
#include "game/ui/MainSceneTest.h"
#include "game/ui/UIButton.h"

namespace {

using Pathrift::GameManager;

// Level 2 is a tutorial level with two lanes. Its tutorial: step 0 waits for the first unit
// card with the pause button off, step 1 for a tap on lane 1 with the second card off.
class TutorialTest : public maintest::MainSceneTest {
protected:
    void StartLevel2() {
        Begin(2);
        // Level 2 unlocks a unit: its popup covers the start screen until it is closed.
        Seconds(2.1f);
        Tap({0, 0});
        Seconds(0.5f);
        ASSERT_FALSE(Active("UI/Popup"));
        GameManager::CurrentEnergy = 10;
        TapStart();
    }
    bool HealthBarsShown() { return host().System<engine::HealthBarLibrary>().ShowAll(); }
    bool ButtonOn(const char* path) { return Get<Skirmora::UIButton>(path)->IsEnabled(); }
    bool EnemyMaySpawn() { return Base("EnemyBase")->CanSpawn(); }
    Pathrift::Lane* Lane(int i) { return Levels()->Lanes().at(static_cast<std::size_t>(i)).Get(); }
    Pathrift::Tutorial* TheTutorial() { return Get<Pathrift::Tutorial>("UI/Tutorial2"); }
};

}  // namespace

TEST_F(TutorialTest, HoldsTheEnemyUntilTheCardPressAndTheLaneTap) {
    StartLevel2();
    EXPECT_TRUE(Logged("TUTORIAL LEVEL !!"));
    EXPECT_TRUE(Logged("aaa"));
    EXPECT_TRUE(Logged("init step 0"));
    EXPECT_TRUE(Active("UI/Tutorial2/Hint0"));
    EXPECT_FALSE(ButtonOn("UI/Hud/PauseButton"));
    EXPECT_FALSE(HealthBarsShown());
    EXPECT_FALSE(EnemyMaySpawn());

    Lane(0)->OnPointerDownOnCollider();  // not a target
    EXPECT_EQ(TheTutorial()->CurrentStep(), 0);

    TapCard(0);
    EXPECT_EQ(PlayerUnits(), 1);  // deployed as usual
    EXPECT_EQ(TheTutorial()->CurrentStep(), 1);
    EXPECT_TRUE(Logged("init step 1"));
    EXPECT_FALSE(Active("UI/Tutorial2/Hint0"));
    EXPECT_TRUE(Active("UI/Tutorial2/Hint1"));
    EXPECT_TRUE(ButtonOn("UI/Hud/PauseButton"));
    EXPECT_FALSE(ButtonOn("UI/Hud/Selector/Card1"));
    Seconds(2.f);
    EXPECT_FALSE(EnemyMaySpawn());
    TapCard(1);  // switched off by the step
    EXPECT_EQ(PlayerUnits(), 1);

    Lane(1)->OnPointerDownOnCollider();
    EXPECT_FALSE(Active("UI/Tutorial2"));
    EXPECT_FALSE(Active("UI/Tutorial2/Hint1"));
    EXPECT_TRUE(ButtonOn("UI/Hud/Selector/Card1"));
    EXPECT_TRUE(HealthBarsShown());
    EXPECT_TRUE(EnemyMaySpawn());
    EXPECT_EQ(Game()->SelectedLane(), Lane(1));  // the lane is still selected by the same tap
}

// Every step's target listens from the start: the second card, meant for step 1, completes
// step 0 and takes away step 0's subscription on the first card.
TEST_F(TutorialTest, ALaterStepsTargetCompletesTheRunningStep) {
    auto& steps = TheTutorial()->steps;
    steps[1].tutorialTarget = Pathrift::TutorialStep::TargetType::Button;
    steps[1].targetButtons = {Get<Skirmora::UIButton>("UI/Hud/Selector/Card1")};
    steps[1].buttonsToDisable.clear();
    StartLevel2();
    TapCard(1);
    EXPECT_EQ(TheTutorial()->CurrentStep(), 1);
    Seconds(1.f);
    TapCard(0);
    EXPECT_EQ(TheTutorial()->CurrentStep(), 1);
    EXPECT_FALSE(EnemyMaySpawn());
    Seconds(1.f);
    TapCard(1);
    EXPECT_EQ(TheTutorial()->CurrentStep(), 2);
    EXPECT_TRUE(EnemyMaySpawn());
}

// The lane of two consecutive steps listens twice: one tap completes both.
TEST_F(TutorialTest, OneTapOnTheLaneOfTwoConsecutiveStepsCompletesBoth) {
    auto& steps = TheTutorial()->steps;
    steps[0].tutorialTarget = Pathrift::TutorialStep::TargetType::Lane;
    StartLevel2();
    EXPECT_EQ(steps[0].TargetLane(), Lane(1));  // the default lane index is 1
    Lane(1)->OnPointerDownOnCollider();
    EXPECT_EQ(TheTutorial()->CurrentStep(), 2);
    EXPECT_TRUE(EnemyMaySpawn());
}

TEST_F(TutorialTest, ATutorialLevelWithoutItsTutorialStartsAtOnce) {
    TheTutorial()->level = 9;
    StartLevel2();
    EXPECT_TRUE(Logged("TUTORIAL LEVEL !!"));
    EXPECT_FALSE(Logged("aaa"));
    EXPECT_FALSE(Active("UI/Tutorial2"));
    EXPECT_TRUE(HealthBarsShown());
    EXPECT_TRUE(EnemyMaySpawn());
}
