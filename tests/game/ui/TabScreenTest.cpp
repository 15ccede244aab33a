/*
 * Tests tab pages, which raise the stage screen callbacks without switching their object or their
 * displayed flag. The first test shows this on a bare page. The second loads the UI template,
 * brings up the HUD through the start delegate, and then displays a stage tab to see the start
 * screen come back.
 */
#include "game/ui/TabScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIManager.h"

namespace {

using Skirmora::StageScreen;
using Skirmora::UIManager;
using Skirmora::UI::Screen_Stage;
using Skirmora::UI::TabScreen;
using TabScreenTest = gametest::GameTest;

}  // namespace

TEST_F(TabScreenTest, TabPagesOnlyRaiseTheirCallbacks) {
    auto* obj = engine::CreateObject("Page");
    auto* page = obj->AddComponent<TabScreen>();
    std::vector<std::string> calls;
    page->OnDisplay.Add(engine::DelegateKey::Explicit(&calls, 0), [&] { calls.push_back("display"); });
    page->OnHide.Add(engine::DelegateKey::Explicit(&calls, 1), [&] { calls.push_back("hide"); });
    page->Display();
    EXPECT_FALSE(page->IsDisplayed());
    page->Hide();
    // Displaying a page whose object is inactive still raises OnDisplay, but does not activate the
    // object.
    obj->SetActive(false);
    page->Display();
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"display", "hide", "display"}));
}

// Showing the stage tab during a battle replaces the HUD with the start screen.
TEST_F(TabScreenTest, StageTabLeadsBackToTheStartScreen) {
    const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/UiScreens");
    ASSERT_NE(tpl, nullptr);
    auto* root = engine::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    host().Step(1.f / 60.f);
    auto* start = root->transform().Find("Start")->sceneObject().GetComponent<StageScreen>();
    auto* hud = root->transform().Find("Hud")->sceneObject().GetComponent<StageScreen>();
    // Raising the delegate directly puts the HUD up without a tap on the button.
    UIManager::Instance()->ScreensStage().startScreen->OnClickStart.Raise();
    ASSERT_TRUE(hud->IsDisplayed());

    auto* tab = engine::CreateObject("StageTab")->AddComponent<Screen_Stage>();
    std::vector<std::string> calls;
    // Reads the HUD's flag inside the callback, which fixes the order: the tab's own OnDisplay
    // runs while the HUD is still up, and the swap to the start screen follows.
    tab->OnDisplay.Add(engine::DelegateKey::Explicit(&calls), [&] {
        calls.push_back(std::string("tab shown, hud ") + (hud->IsDisplayed() ? "up" : "down"));
    });
    start->OnDisplay.Add(engine::DelegateKey::Explicit(&calls), [&] { calls.push_back("start shown"); });
    tab->Display();
    EXPECT_EQ(calls, (std::vector<std::string>{"tab shown, hud up", "start shown"}));
    EXPECT_TRUE(start->IsDisplayed());
    EXPECT_FALSE(hud->IsDisplayed());
    EXPECT_FALSE(tab->IsDisplayed());
}
