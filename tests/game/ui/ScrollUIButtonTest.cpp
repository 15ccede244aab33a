/*
 * Tests how a button inside a scrolling list tells a tap from a drag. The fixture builds view,
 * content and button, then steps one frame so that the button finds its list. Each test sends
 * pointer events from the screen centre and reads back the callback counts and the content's
 * position. A press gives one haptic pulse, and an accepted click adds the sound and a second
 * pulse.
 */
#include "game/ui/ScrollUIButton.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UiButtonTestSupport.h"

namespace {

using Skirmora::ScrollUIButton;
using uibuttontest::kCenter;

// A horizontal list twice as wide as its view, with a button at the screen centre.
class ScrollUIButtonTest : public uibuttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        auto* view = uitest::MakeBox("View", canvas, {0, 0}, {600, 300});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        // With no inertia the content moves only with the pointer, so its position does not depend
        // on how many frames pass.
        scroll->SetInertia(false);
        auto* contentObj = uitest::MakeBox("Content", view, {0, 0}, {1200, 300}, false);
        content = &engine::RectTransform::Of(*contentObj);
        scroll->SetContent(content);
        button = MakeButton<ScrollUIButton>("Item", contentObj);
        host().Step(1.f / 60.f);  // first run: finds the list
    }
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollUIButton* button = nullptr;
};

}  // namespace

TEST_F(ScrollUIButtonTest, PressAndReleaseWithoutMovingClicks) {
    EXPECT_EQ(button->ScrollRectParent(), scroll);
    Press(kCenter);
    EXPECT_TRUE(button->OnHover);
    Release(kCenter);
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Haptics(), 2);
    // No wired pointer-up callbacks on a scroll button's release.
    EXPECT_EQ(counts.wiredUp, 0);
}

TEST_F(ScrollUIButtonTest, DragScrollsTheListAndIsNoClick) {
    float startX = content->AnchoredPosition().x;
    Press(kCenter);
    Settle();
    MoveTo(kCenter + glm::vec2(-60, 0));
    MoveTo(kCenter + glm::vec2(-150, 0));
    EXPECT_FALSE(button->OnHover);
    EXPECT_LT(content->AnchoredPosition().x, startX - 50.f);
    Release(kCenter + glm::vec2(-150, 0));
    Settle();
    EXPECT_EQ(counts.click, 0);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(Haptics(), 1);
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 1.f);
}

TEST_F(ScrollUIButtonTest, LeavingTheButtonIsNoClick) {
    engine::EventSystem::Current().SetDragThreshold(1000.f);  // a move without a drag
    Press(kCenter);
    MoveTo(kCenter + glm::vec2(0, 200));
    EXPECT_FALSE(button->OnHover);
    // Returning before the release does not bring the click back: leaving the button once cancels
    // this press.
    MoveTo(kCenter);
    Release(kCenter);
    EXPECT_EQ(counts.click, 0);
    EXPECT_EQ(content->AnchoredPosition().x, 0.f);
}
