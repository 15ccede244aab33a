/*
 * Tests a tab button's lock, its selected and deselected looks, and what happens when the two
 * looks interrupt each other. The fixture creates a tabs manager first, because an accepted click
 * and a direct Select() both show up there as the selected button. MakeTab wires the tab's parts
 * by hand, and the first frame step then settles its lock state from the saved level. The size
 * checks step past the 0.2 s tween, except where a test stops halfway on purpose.
 */
#include "game/ui/TabButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/field/SaveManager.h"
#include "game/ui/TabsManager.h"
#include "game/ui/UiButtonTestSupport.h"

namespace {

using Skirmora::TabButton;
using uibuttontest::kCenter;

class TabButtonTest : public uibuttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        tabs = engine::CreateObject("Tabs")->AddComponent<Skirmora::TabsManager>();
    }
    // A tab with its slot, label, icon, arrows and lock decorations; not yet run.
    TabButton* MakeTab(int index, int unlockedLevel = 15) {
        auto* tab = MakeButton<TabButton>("Shop");
        auto& o = tab->sceneObject();
        tab->layoutElement = o.AddComponent<engine::LayoutElement>();
        // Width starts at 0 and height at 1. Selecting animates the width only, which the later
        // height check confirms.
        tab->layoutElement->SetFlexibleSize({0.f, 1.f});
        tab->text = engine::CreateObject("Label", &o)->AddComponent<engine::Text>();
        tab->img = &engine::RectTransform::Of(*engine::CreateObject("Icon", &o));
        tab->arrow1 = &engine::RectTransform::Of(*engine::CreateObject("Left", &o));
        tab->arrow2 = &engine::RectTransform::Of(*engine::CreateObject("Right", &o));
        tab->lockedObject = engine::CreateObject("Padlock", &o);
        tab->unlockedObject = engine::CreateObject("Badge", &o);
        tab->minMaxImgSize = {60.f, 90.f};
        tab->maxFlexibleWidth = 2.f;
        tab->index = index;
        tab->unlockedLevel = unlockedLevel;
        return tab;
    }
    static bool Shown(const engine::Component& c) { return c.sceneObject().ActiveSelf(); }

    Skirmora::TabsManager* tabs = nullptr;
};

}  // namespace

TEST_F(TabButtonTest, SavedLevelBelowTheUnlockLevelLocksTheTab) {
    struct Case {
        int savedLevel;
        int unlockedLevel;
        bool locked;
    };
    // The tab is locked only while the saved level is strictly below the unlock level: 14 of 15 is
    // locked, 15 of 15 is open.
    const Case cases[] = {{1, 15, true}, {14, 15, true}, {15, 15, false}, {40, 15, false}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.savedLevel << " of " << c.unlockedLevel);
        Skirmora::SaveManager::currentSave.currentLevel = c.savedLevel;
        TabButton* tab = MakeTab(1, c.unlockedLevel);
        host().Step(1.f / 60.f);  // first run
        EXPECT_EQ(tab->IsLocked(), c.locked);
        EXPECT_EQ(tab->IsEnabled(), !c.locked);
        EXPECT_EQ(tab->lockedObject->ActiveSelf(), c.locked);
        EXPECT_EQ(tab->unlockedObject->ActiveSelf(), !c.locked);

        counts = {};
        // Holds on later passes too, because a tab selected earlier was destroyed at the end of
        // its pass and the manager no longer reports it.
        ASSERT_EQ(tabs->SelectedButton(), nullptr);
        // These two counters run on from pass to pass, so the checks below compare differences.
        int haptics = Haptics(), sounds = Sounds();
        Press(kCenter);
        Settle();
        EXPECT_FLOAT_EQ(ScaleOf(tab->sceneObject()), 1.f);  // tabs never shrink
        Release(kCenter);
        EXPECT_EQ(counts.down, c.locked ? 0 : 1);
        EXPECT_EQ(counts.click, c.locked ? 0 : 1);
        EXPECT_EQ(Sounds() - sounds, c.locked ? 0 : 1);
        EXPECT_EQ(Haptics() - haptics, c.locked ? 0 : 2);
        // An accepted click has the tabs manager select the tab.
        EXPECT_EQ(tabs->SelectedButton(), c.locked ? nullptr : tab);
        engine::DestroyImmediate(&tab->sceneObject());
    }
}

TEST_F(TabButtonTest, SelectWidensTheSlotGrowsTheIconAndShowsTheArrowsByPosition) {
    struct Case {
        int index;
        bool left, right;
    };
    // Index 0 has no left arrow and index 2 no right one. Index 5 shows both, so the right arrow
    // is dropped at 2 exactly and not from 2 upwards.
    const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {5, true, true}};
    Skirmora::SaveManager::currentSave.currentLevel = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        TabButton* tab = MakeTab(c.index);
        host().Step(1.f / 60.f);
        // Hidden beforehand, so that the label being visible afterwards is the work of Select().
        tab->text->sceneObject().SetActive(false);

        tab->Select();
        EXPECT_TRUE(Shown(*tab->text));
        EXPECT_EQ(tabs->SelectedButton(), tab);
        EXPECT_EQ(Shown(*tab->arrow1), c.left);
        EXPECT_EQ(Shown(*tab->arrow2), c.right);
        // A shown arrow grows from scale 0 to 2.5, while a hidden one is left at its original
        // scale of 1.
        for (const auto& arrow : {tab->arrow1, tab->arrow2})
            EXPECT_FLOAT_EQ(arrow->transform().LocalScale().x, Shown(*arrow) ? 0.f : 1.f);
        host().StepFrames(13, 1.f / 60.f);  // past 0.2 s of real time
        EXPECT_FLOAT_EQ(tab->layoutElement->FlexibleWidth(), 2.f);
        EXPECT_FLOAT_EQ(tab->layoutElement->FlexibleHeight(), 1.f);
        EXPECT_EQ(tab->img->SizeDelta(), glm::vec2(90.f));
        for (const auto& arrow : {tab->arrow1, tab->arrow2})
            EXPECT_FLOAT_EQ(arrow->transform().LocalScale().x, Shown(*arrow) ? 2.5f : 1.f);

        // Label and arrows disappear at once, but the slot width and the icon size take the
        // tween's time to return to 0 and 60.
        tab->Deselect();
        EXPECT_FALSE(Shown(*tab->text));
        EXPECT_FALSE(Shown(*tab->arrow1));
        EXPECT_FALSE(Shown(*tab->arrow2));
        host().StepFrames(13, 1.f / 60.f);
        EXPECT_FLOAT_EQ(tab->layoutElement->FlexibleWidth(), 0.f);
        EXPECT_EQ(tab->img->SizeDelta(), glm::vec2(60.f));
        engine::DestroyImmediate(&tab->sceneObject());
    }
}

// A reselection kills the running tweens where they stand and starts again from there.
TEST_F(TabButtonTest, ReselectingMidwayRestartsFromThePresentSize) {
    Skirmora::SaveManager::currentSave.currentLevel = 20;
    TabButton* tab = MakeTab(1);
    host().Step(1.f / 60.f);
    tab->Select();
    // Six frames are 0.1 s, half of the tween, so the width lies strictly between 0 and 2.
    host().StepFrames(6, 1.f / 60.f);
    tab->Deselect();
    // Read straight after Deselect(): a jump to either end value would break the two bounds below.
    float midway = tab->layoutElement->FlexibleWidth();
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 2.f);
    host().Step(1.f / 60.f);
    EXPECT_LT(tab->layoutElement->FlexibleWidth(), midway);
    // The way back has a full duration of its own, so it again takes more than 0.2 s of frames to
    // be sure of reaching 0.
    host().StepFrames(13, 1.f / 60.f);
    EXPECT_FLOAT_EQ(tab->layoutElement->FlexibleWidth(), 0.f);
}
