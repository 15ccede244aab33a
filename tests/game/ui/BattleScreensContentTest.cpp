/*
 * Checks that the main scene's content reaches the screens and the tutorial as intended, before
 * any level is begun. References are compared by pointer with the object found at its path, so a
 * link to another object of the same type fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/lane/PopupUnlock.h"
#include "game/lane/Screen_Victory.h"
#include "game/lane/Tutorial.h"
#include "game/lane/TutorialManager.h"
#include "game/ui/MainSceneTest.h"
#include "game/ui/Screen_Start.h"

namespace {
using BattleScreensContent = maintest::MainSceneTest;
using Pathrift::TutorialStep;
}  // namespace

// The main scene names only what it sets; the rest keeps the defaults.
TEST_F(BattleScreensContent, LoadsTheNamedFieldsAndKeepsTheDefaults) {
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Get<Skirmora::UI::Screen_Start>("UI/Start")->minDeckUnits, 3);
    EXPECT_EQ(Get<Skirmora::UI::Screen_Start>("UI/Start")->StartButton(),
              Get<Skirmora::UIButton>("UI/Start/StartButton"));
    EXPECT_EQ(Ui()->GetUnitSelector()->selectorButtons.size(), 4u);
    EXPECT_EQ(Ui()->UnlockPopup(), Get<Pathrift::PopupUnlock>("UI/Popup"));
    EXPECT_FLOAT_EQ(Ui()->UnlockPopup()->delayBeforeExit, 2.f);
    EXPECT_EQ(Ui()->ScreensStage().levelCompleted->psConfettisTop.Get(),
              Get<engine::ParticleSystem>("UI/Victory/ConfettiTop"));

    // The size checks are assertions, so a wrong count ends the test before an element that does
    // not exist is read.
    ASSERT_EQ(Pathrift::TutorialManager::Instance()->tutorials.size(), 1u);
    auto* tutorial = Get<Pathrift::Tutorial>("UI/Tutorial2");
    EXPECT_EQ(Pathrift::TutorialManager::Instance()->tutorials[0].Get(), tutorial);
    EXPECT_EQ(tutorial->level, 2);
    ASSERT_EQ(tutorial->steps.size(), 2u);
    // Step 0 targets a button and step 1 a lane, so both kinds of target are covered.
    const TutorialStep& button = tutorial->steps[0];
    const TutorialStep& lane = tutorial->steps[1];
    EXPECT_TRUE(button.IsButtonTutorial());
    EXPECT_EQ(button.Content(), &Find("UI/Tutorial2/Hint0"));
    ASSERT_EQ(button.TargetButtons().size(), 1u);
    EXPECT_EQ(button.TargetButtons()[0].Get(), Get<Skirmora::UIButton>("UI/Hud/Selector/Card0"));
    EXPECT_TRUE(lane.IsLaneTutorial());
    // At this stage the step knows its lane only by index; the pointer stays null.
    EXPECT_EQ(lane.LaneIndex(), 1);
    EXPECT_EQ(lane.TargetLane(), nullptr);  // set when the tutorial starts
}
