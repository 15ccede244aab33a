#include "game/lane/PopupUnlock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/ScreenAnimator.h"
#include "engine/ui/Image.h"
#include "game/ui/MainSceneTest.h"

namespace {

using PopupUnlockTest = maintest::MainSceneTest;

}  // namespace

// Winning level 1 unlocks the Archer (strong against three units, weak against one).
TEST_F(PopupUnlockTest, AUnitUnlockedByALevelIsAnnouncedOnceOnTheNextStartScreen) {
    Begin(1);
    EXPECT_FALSE(Active("UI/Popup"));  // level 1 announces nothing
    TapStart();
    Base("EnemyBase")->TakeDamage(Base("EnemyBase")->health + 1);
    EXPECT_FALSE(Active("UI/Popup"));  // not before the start screen comes back
    TapContinue();
    Seconds(1.6f);
    ASSERT_TRUE(Ui()->ScreensStage().startScreen->IsDisplayed());
    ASSERT_TRUE(Active("UI/Popup"));
    EXPECT_EQ(TextOf("UI/Popup/Name"), "Archer Unlocked!");
    EXPECT_EQ(Get<engine::Image>("UI/Popup/Icon")->Sprite(), "archer_icon");
    const char* strong[] = {"grunt_icon", "scout_icon", "tank_icon"};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "UI/Popup/Strong/S" + std::to_string(i);
        EXPECT_TRUE(Active(slot));
        EXPECT_EQ(Get<engine::Image>(slot + "/Icon")->Sprite(), strong[i]);
    }
    EXPECT_FALSE(Active("UI/Popup/Strong/S3"));
    EXPECT_TRUE(Active("UI/Popup/Weak/W0"));
    EXPECT_EQ(Get<engine::Image>("UI/Popup/Weak/W0/Icon")->Sprite(), "medic_icon");
    EXPECT_FALSE(Active("UI/Popup/Weak/W1"));

    // A tap 1 s in neither closes the popup nor reaches the start button under it.
    Seconds(1.f);
    TapStart();
    EXPECT_TRUE(Active("UI/Popup"));
    EXPECT_TRUE(Ui()->ScreensStage().startScreen->IsDisplayed());

    Seconds(1.1f);
    TapStart();
    EXPECT_EQ(Get<engine::ScreenAnimator>("UI/Popup")->OutroCount(), 1);
    EXPECT_FALSE(Get<Pathrift::PopupUnlock>("UI/Popup")->Enabled());
    Seconds(0.5f);  // the outro
    EXPECT_FALSE(Active("UI/Popup"));

    Ui()->DisplayStageScreen(*Ui()->ScreensStage().startScreen);
    EXPECT_FALSE(Active("UI/Popup"));
    TapStart();
    EXPECT_TRUE(Ui()->ScreensStage().hudScreen->IsDisplayed());
}
