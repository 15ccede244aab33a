#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/web/PageInput.h"

namespace {

using platform::PageInput;
using Kind = PageInput::Kind;

class PageInputTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }
    // One frame: what the page delivered since the last, then the host's latch.
    void Frame() {
        page.FeedFrame();
        engine::Input::Latch();
    }
    PageInput page;
};

// A tap the browser delivers as start and end together reaches the game as a press in one frame
// and a release in the next, with the first finger also driving mouse button 0.
TEST_F(PageInputTest, QuickTapSpansTwoFrames) {
    page.Push({Kind::TouchBegin, 7, {100.f, 200.f}});
    page.Push({Kind::TouchEnd, 7, {100.f, 200.f}});
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec2(100.f, 200.f));
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(page.Pending(), 0u);
}

// Events whose presses and releases do not meet in one frame all go in that frame, in order.
TEST_F(PageInputTest, UnrelatedEventsShareAFrame) {
    page.Push({Kind::TouchBegin, 1, {10.f, 10.f}});
    Frame();
    page.Push({Kind::TouchMove, 1, {20.f, 10.f}});
    page.Push({Kind::TouchBegin, 2, {50.f, 50.f}});
    page.Push({Kind::TouchEnd, 1, {30.f, 10.f}});
    page.Push({Kind::KeyDown, static_cast<int>(engine::Key::E), {}});
    EXPECT_EQ(page.FeedFrame(), 4);
    engine::Input::Latch();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::E));
    EXPECT_EQ(engine::Input::TouchCount(), 2);
}

// Releases of what was never pressed here, and the browser's key repeats, are dropped; losing
// focus lifts what is held, once.
TEST_F(PageInputTest, StrayReleasesRepeatsAndReleaseAll) {
    page.Push({Kind::TouchEnd, 3, {0.f, 0.f}});
    page.Push({Kind::MouseUp, 0, {0.f, 0.f}});
    page.Push({Kind::KeyUp, static_cast<int>(engine::Key::A), {}});
    EXPECT_EQ(page.Pending(), 0u);

    page.Push({Kind::KeyDown, static_cast<int>(engine::Key::A), {}});
    page.Push({Kind::KeyDown, static_cast<int>(engine::Key::A), {}});
    page.Push({Kind::TouchBegin, 4, {5.f, 6.f}});
    page.Push({Kind::MouseDown, 1, {5.f, 6.f}});
    EXPECT_EQ(page.Pending(), 3u);
    Frame();
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::A));
    EXPECT_TRUE(engine::Input::GetMouseButton(1));
    page.ReleaseAll();
    page.ReleaseAll();
    EXPECT_EQ(page.Pending(), 3u);
    Frame();
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::A));
    EXPECT_FALSE(engine::Input::GetMouseButton(1));
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
}

TEST(PageInputMapping, CssPointsBecomeEnginePixels) {
    // 390 × 844 CSS pixels at ratio 3: the top left is (0, 2532), the bottom right (1170, 0).
    EXPECT_EQ(PageInput::ToPixels({0.f, 0.f}, 844.f, 3.f), glm::vec2(0.f, 2532.f));
    EXPECT_EQ(PageInput::ToPixels({390.f, 844.f}, 844.f, 3.f), glm::vec2(1170.f, 0.f));
    EXPECT_EQ(PageInput::ToPixels({100.f, 44.f}, 844.f, 2.f), glm::vec2(200.f, 1600.f));
}

TEST(PageInputMapping, DomKeyCodes) {
    const std::vector<std::pair<std::string, engine::Key>> cases = {
        {"KeyA", engine::Key::A},          {"KeyZ", engine::Key::Z},
        {"Digit0", engine::Key::Alpha0},   {"Digit9", engine::Key::Alpha9},
        {"Escape", engine::Key::Escape},   {"Enter", engine::Key::Return},
        {"ArrowUp", engine::Key::UpArrow}, {"ShiftRight", engine::Key::RightShift},
        {"Keya", engine::Key::None},       {"KeyAB", engine::Key::None},
        {"F5", engine::Key::None},         {"", engine::Key::None},
    };
    for (const auto& [code, key] : cases) EXPECT_EQ(PageInput::KeyFromCode(code), key) << code;
}

}  // namespace
