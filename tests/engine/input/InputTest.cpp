/*
 * Feeds simulated keys and touches into Input and checks what each frame reports. Events wait
 * until the host steps, which turns them into the down, held and up states of that frame. The
 * first touch also acts as mouse button 0 and as the mouse position; a second finger does not.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/input/Input.h"

using engine::Input;

TEST(Input, PressesAreLatchedForExactlyOneFrame) {
    engine::Host host;
    Input::PressKey(engine::Key::E);
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::E));  // not before the frame latches it
    host.Step(0.f);
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::E));
    EXPECT_TRUE(Input::GetKey(engine::Key::E));
    host.Step(0.f);
    // Down lasts for one frame while held continues: no new press arrived, but no release did
    // either.
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::E));
    EXPECT_TRUE(Input::GetKey(engine::Key::E));
    Input::ReleaseKey(engine::Key::E);
    host.Step(0.f);
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::E));
    EXPECT_FALSE(Input::GetKey(engine::Key::E));
}

TEST(Input, FirstTouchDrivesTheMouseAndTapSpansTwoFrames) {
    engine::Host host;
    Input::Tap({100, 200});
    host.Step(0.f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));
    // The ended touch is still listed in this frame, so its last phase can be read; it is gone in
    // the next.
    host.Step(0.f);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    host.Step(0.f);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, SecondFingerDoesNotMoveTheMouse) {
    engine::Host host;
    Input::TouchBegin(0, {10, 10});
    Input::TouchBegin(1, {500, 500});
    host.Step(0.f);
    Input::TouchMove(1, {600, 600});
    Input::TouchMove(0, {20, 20});
    host.Step(0.f);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(20, 20));
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Moved);
    // The delta is measured from the previous frame: (600,600) - (500,500) = (100,100).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(100, 100));
}
