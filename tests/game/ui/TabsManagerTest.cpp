#include "game/ui/TabsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameTestHost.h"
#include "game/field/SaveManager.h"
#include "game/ui/TabScreen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Skirmora::TabButton;
using Skirmora::TabsManager;

// tests/fixtures/content/templates/Tabs.json: three tabs at the bottom of a 1080 × 1920 screen
// (stage at x 180, field 540, cards 900), the stage tab opening at field level 15, the field tab
// at 1 and the cards tab at 3, and three pages side by side in a horizontal scroll view.
class TabsManagerTest : public gametest::GameTest {
protected:
    void Load(int fieldLevel) {
        Skirmora::SaveManager::currentSave.currentLevel = fieldLevel;
        const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/Tabs");
        ASSERT_NE(tpl, nullptr);
        root = engine::Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
        tabs = TabsManager::Instance();
        ASSERT_NE(tabs, nullptr);
        TabsManager::OnTabDisplay.Add(engine::DelegateKey::Explicit(this), [this] { ++pageSwitches; });
    }
    engine::SceneObject& Find(const std::string& path) { return root->transform().Find(path)->sceneObject(); }
    TabButton* Tab(const std::string& name) { return Find("Bar/" + name).GetComponent<TabButton>(); }
    bool ContainerActive(const std::string& page) {
        return Find("Pages/Content/" + page + "/Container").ActiveSelf();
    }
    std::string ActiveContainers() {
        std::string out;
        for (const char* page : {"Stage", "Field", "Cards"})
            if (ContainerActive(page)) out += std::string(out.empty() ? "" : " ") + page;
        return out;
    }
    void TapTab(float x) {
        uitest::Press(host(), {x, 100});
        uitest::Release(host(), {x, 100});
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    float PagesX() { return tabs->TabsScrollRect()->HorizontalNormalizedPosition(); }
    static void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }

    engine::SceneObject* root = nullptr;
    TabsManager* tabs = nullptr;
    int pageSwitches = 0;
};

}  // namespace

TEST_F(TabsManagerTest, StartUpSelectsTheStageTabAndKeepsOnlyItsPage) {
    Load(20);
    Frames(1);
    EXPECT_EQ(tabs->SelectedButton(), Tab("StageTab"));
    EXPECT_EQ(tabs->TabScreensList().size(), 3u);
    EXPECT_EQ(pageSwitches, 0);
    Seconds(0.1f);  // the stage page is displayed at 0.1 s of game time
    EXPECT_EQ(pageSwitches, 1);
    EXPECT_EQ(ActiveContainers(), "Stage Field Cards");
    Seconds(0.35f);
    EXPECT_EQ(ActiveContainers(), "Stage");
    // At 0.5 s the selector takes its tab's size, under the tab's first child.
    Seconds(0.1f);
    auto& selector = Find("Bar/StageTab/Selector");
    EXPECT_EQ(selector.transform().SiblingIndex(), 1);
    EXPECT_EQ(selector.GetComponent<engine::RectTransform>()->SizeDelta(), glm::vec2(360, 200));
}

TEST_F(TabsManagerTest, LockedTabIgnoresTapsAndAnUnlockedOneIsWiredOnce) {
    Load(2);
    Seconds(1.f);
    EXPECT_TRUE(Tab("StageTab")->IsLocked());
    EXPECT_FALSE(Tab("FieldTab")->IsLocked());
    EXPECT_TRUE(Tab("CardsTab")->IsLocked());
    const int before = pageSwitches;

    TapTab(540);  // field
    EXPECT_EQ(pageSwitches, before + 1);
    EXPECT_EQ(tabs->SelectedButton(), Tab("FieldTab"));
    Seconds(0.5f);
    EXPECT_EQ(ActiveContainers(), "Field");
    EXPECT_FLOAT_EQ(PagesX(), 0.5f);

    TapTab(180);  // the stage tab is locked: nothing happens
    TapTab(900);
    Seconds(0.5f);
    EXPECT_EQ(pageSwitches, before + 1);
    EXPECT_EQ(tabs->SelectedButton(), Tab("FieldTab"));

    Skirmora::SaveManager::currentSave.currentLevel = 15;
    tabs->UpdateTabsState();
    tabs->UpdateTabsState();
    EXPECT_FALSE(Tab("StageTab")->IsLocked());
    TapTab(180);
    EXPECT_EQ(pageSwitches, before + 2);  // one switch per tap, however often the state was updated
    EXPECT_EQ(tabs->SelectedButton(), Tab("StageTab"));
    Seconds(0.5f);
    EXPECT_EQ(ActiveContainers(), "Stage");
    EXPECT_FLOAT_EQ(PagesX(), 0.f);
}

TEST_F(TabsManagerTest, ASecondSwitchCancelsTheFirstEnd) {
    Load(20);
    Seconds(1.f);
    auto* field = Find("Pages/Content/Field").GetComponent<Skirmora::UI::TabScreen>();
    auto* cards = Find("Pages/Content/Cards").GetComponent<Skirmora::UI::TabScreen>();
    tabs->DisplayTabScreen(*field, false);
    EXPECT_EQ(ActiveContainers(), "Stage Field Cards");
    Seconds(0.2f);
    tabs->DisplayTabScreen(*cards, false);
    EXPECT_EQ(tabs->SelectedButton(), Tab("CardsTab"));
    Seconds(0.25f);  // past the first switch's end: nothing is put away yet
    EXPECT_EQ(ActiveContainers(), "Stage Field Cards");
    Seconds(0.1f);
    EXPECT_EQ(ActiveContainers(), "Cards");
}

// While the game is paused the start-up delays wait, but taps still animate.
TEST_F(TabsManagerTest, PausedGameStillSwitchesTabs) {
    Load(20);
    engine::Time::SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(pageSwitches, 0);
    EXPECT_EQ(ActiveContainers(), "Stage Field Cards");

    TapTab(900);
    Seconds(0.2f);
    EXPECT_GT(PagesX(), 0.5f);  // easing out towards the last page
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(PagesX(), 1.f);
    EXPECT_EQ(ActiveContainers(), "Cards");
    EXPECT_FLOAT_EQ(Find("Bar/CardsTab/Selector").transform().LocalPosition().x, 0.f);
}

TEST_F(TabsManagerTest, SelectorSlidesToTheNewTabAndRestartsWhereItStands) {
    Load(20);
    Seconds(1.f);
    auto& selector = Find("Bar/StageTab/Selector").transform();
    tabs->TabButton_NotifyClick(*Tab("FieldTab"));
    EXPECT_EQ(selector.Parent(), &Find("Bar/FieldTab").transform());
    EXPECT_FLOAT_EQ(selector.LocalPosition().x, -360.f);  // where it was, in the new tab's space
    Seconds(0.1f);
    const float midway = selector.LocalPosition().x;
    EXPECT_GT(midway, -360.f);
    EXPECT_LT(midway, 0.f);

    tabs->TabButton_NotifyClick(*Tab("CardsTab"));  // the first slide stops where it stands
    EXPECT_EQ(selector.Parent(), &Find("Bar/CardsTab").transform());
    EXPECT_NEAR(selector.LocalPosition().x, midway - 360.f, 0.01f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(selector.LocalPosition().x, 0.f);
}

TEST_F(TabsManagerTest, BarSlidesOutAtOnceAndBackAfterItsDelay) {
    Load(20);
    Seconds(1.f);
    auto* bar = Find("Bar").GetComponent<engine::RectTransform>();
    tabs->HideTabBanner();
    EXPECT_FALSE(tabs->TabsAreDisplayed());
    Seconds(0.32f);
    ExpectNear(bar->AnchoredPosition(), {0, -100});

    tabs->DisplayTabBanner();
    Seconds(0.5f);
    ExpectNear(bar->AnchoredPosition(), {0, -100});
    EXPECT_FALSE(tabs->TabsAreDisplayed());
    Seconds(0.32f);
    ExpectNear(bar->AnchoredPosition(), {0, 0});
    EXPECT_TRUE(tabs->TabsAreDisplayed());

    // Hidden again while a display still waits for its delay: the bar stays out of view.
    tabs->HideTabBanner();
    Seconds(0.4f);
    tabs->DisplayTabBanner();
    Seconds(0.2f);
    tabs->HideTabBanner();
    Seconds(1.5f);
    ExpectNear(bar->AnchoredPosition(), {0, -100});
    EXPECT_FALSE(tabs->TabsAreDisplayed());
}
