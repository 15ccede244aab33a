#include "game/lane/SpeedSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/lane/SaveManager.h"

namespace {

using Pathrift::SaveManager;

// A HUD's speed button: the switch on a button, its label below.
class SpeedSwitchTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        object = engine::CreateObject("SpeedBtn");
        button = object->AddComponent<Skirmora::UIButton>();
        label = engine::CreateObject("Label", object)->AddComponent<engine::Text>();
        object->SetActive(false);
        auto* speed = object->AddComponent<Pathrift::SpeedSwitch>();
        speed->button = button;
        speed->label = label;
    }
    void Click() { button->OnClick.Raise(); }

    engine::SceneObject* object = nullptr;
    Skirmora::UIButton* button = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(SpeedSwitchTest, EachTapGoesOneTwoFourAndRoundAgainIntoTheFrameLoopTheLabelAndTheRecord) {
    object->SetActive(true);
    EXPECT_EQ(label->GetText(), "\u00d71");
    std::vector<int> speeds, saved;
    std::vector<std::string> captions;
    for (int i = 0; i < 4; ++i) {
        Click();
        speeds.push_back(engine::Time::StepsPerFrame());
        saved.push_back(SaveManager::currentSave.gameSpeed);
        captions.push_back(label->GetText());
    }
    EXPECT_EQ(speeds, (std::vector<int>{2, 4, 1, 2}));
    EXPECT_EQ(saved, speeds);
    EXPECT_EQ(captions, (std::vector<std::string>{"\u00d72", "\u00d74", "\u00d71", "\u00d72"}));
}

TEST_F(SpeedSwitchTest, OnlyTheShownSwitchSpeedsTheGameAndTheSavedSpeedComesBackWithIt) {
    SaveManager::currentSave.gameSpeed = 4;
    EXPECT_EQ(engine::Time::StepsPerFrame(), 1);
    object->SetActive(true);
    EXPECT_EQ(engine::Time::StepsPerFrame(), 4);
    EXPECT_EQ(label->GetText(), "\u00d74");
    // The result screens and menus run at the normal speed; the record keeps the choice.
    object->SetActive(false);
    EXPECT_EQ(engine::Time::StepsPerFrame(), 1);
    EXPECT_EQ(SaveManager::currentSave.gameSpeed, 4);
    Click();  // not listened to while hidden
    EXPECT_EQ(SaveManager::currentSave.gameSpeed, 4);
    object->SetActive(true);
    EXPECT_EQ(engine::Time::StepsPerFrame(), 4);
}

// A record that holds a speed no run writes is repaired on load; one set in memory anyway runs at ×1.
TEST_F(SpeedSwitchTest, AnUnknownSpeedRunsAtOne) {
    SaveManager::currentSave.gameSpeed = 3;
    object->SetActive(true);
    EXPECT_EQ(engine::Time::StepsPerFrame(), 1);
    EXPECT_EQ(label->GetText(), "\u00d71");
    Click();
    EXPECT_EQ(SaveManager::currentSave.gameSpeed, 1);
}

}  // namespace
