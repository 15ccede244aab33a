/*
 * Feeds simulated mouse and touch input to the handler and compares the exact sequence of
 * notifications it raises. Make builds a canvas with one box, creates the handler and subscribes
 * to its three events, which append to a shared list. Tests then alternate between input calls and
 * stepped frames, because the handler's holds come frame by frame. The last test reads the
 * marker's scale and position instead of the event list.
 */
#include "game/field/PlayerInputHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/services/Display.h"
#include "engine/ui/UiTestSupport.h"  // tests/engine/ui
#include "game/GameTestHost.h"
#include "game/field/TapInputDisplayer.h"

namespace {

using Skirmora::Controller::PlayerInputHandler;

// A handler with a UI box in the middle of the screen; the notifications are written down.
class FieldPointerInput : public gametest::GameTest {
protected:
    void Make(bool touch) {
        // The flag is static, so Make sets it for each test and does not rely on what an earlier
        // one left.
        PlayerInputHandler::deviceSupportsTouch = touch;
        auto* canvas = uitest::MakeCanvas();
        uitest::MakeBox("button", canvas, {0, 0}, {300, 200});
        handler = engine::CreateObject("Input")->AddComponent<PlayerInputHandler>();
        // The three keys share the fixture's address and differ by number, so they count as
        // separate subscriptions. Tap and hold also record their point; release carries none.
        handler->OnTap.Add(engine::DelegateKey::Explicit(this, 1), [this](glm::vec3 p) { Note("tap", p); });
        handler->OnHold.Add(engine::DelegateKey::Explicit(this, 2), [this](glm::vec3 p) { Note("hold", p); });
        handler->OnRelease.Add(engine::DelegateKey::Explicit(this, 3),
                               [this] { events.push_back("release"); });
        host().StepFrames(1);
    }
    void Note(const char* what, glm::vec3 p) {
        events.push_back(what);
        last = p;
    }
    void Frames(int n) { host().StepFrames(n); }

    const glm::vec2 centre = engine::Display::Size() * 0.5f;  // on the UI box
    // Members are initialised in declaration order, so centre must stay above this line.
    const glm::vec2 field = centre + glm::vec2(0, 600);       // off it
    PlayerInputHandler* handler = nullptr;
    std::vector<std::string> events;
    glm::vec3 last{0.f};
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(FieldPointerInput, AMousePressOffTheUiTapsHoldsEveryFrameAndReleases) {
    Make(false);
    engine::Input::PressMouse(0, field);
    // The frame of the press gives both the tap and the first hold, so three frames make one tap
    // and three holds. The frame of the release adds no hold.
    Frames(3);
    engine::Input::ReleaseMouse(0, field);
    Frames(1);
    EXPECT_EQ(events, (Events{"tap", "hold", "hold", "hold", "release"}));
    EXPECT_EQ(last, glm::vec3(field.x, field.y, 0.f));
}

TEST_F(FieldPointerInput, AMousePressOnTheUiOnlyReleases) {
    Make(false);
    engine::Input::PressMouse(0, centre);
    Frames(2);
    engine::Input::ReleaseMouse(0, centre);
    Frames(1);
    // A press that starts on the box raises no tap and no hold, but its release is still reported.
    EXPECT_EQ(events, (Events{"release"}));
}

TEST_F(FieldPointerInput, ForceStopReleasesAtOnceAndEndsTheHolds) {
    Make(false);
    engine::Input::PressMouse(0, field);
    Frames(1);
    // The release is raised inside this call. The button stays down for two more frames without a
    // hold, and letting go then raises a second release.
    handler->ForceStop();
    Frames(2);
    engine::Input::ReleaseMouse(0, field);
    Frames(1);
    EXPECT_EQ(events, (Events{"tap", "hold", "release", "release"}));
}

TEST_F(FieldPointerInput, TouchesTapOffTheUiHoldWhenMovedAndOnlyTheFirstCounts) {
    Make(true);
    ASSERT_TRUE(handler->TouchSupported());
    engine::Input::TouchBegin(0, centre);  // on the UI
    Frames(1);
    // The touch began on the box, so it gave no tap, yet moving it off gives a hold. Unlike the
    // mouse, a touch holds only in frames where it moves.
    engine::Input::TouchMove(0, field);  // moved off it
    Frames(1);
    Frames(1);                            // resting: no hold
    // This finger lands off the box, where a first finger would tap, so the absence of a tap shows
    // that it is ignored.
    engine::Input::TouchBegin(1, field);  // a second finger is ignored
    Frames(1);
    engine::Input::TouchEnd(0, field);
    Frames(1);
    EXPECT_EQ(events, (Events{"hold", "release"}));
}

TEST_F(FieldPointerInput, TheTapMarkerFollowsThePointerAndPopsInWhilePressed) {
    Make(false);
    auto* marker = engine::CreateObject("Marker");
    auto* displayer = engine::CreateObject("Tap")->AddComponent<Skirmora::Controller::TapInputDisplayer>();
    displayer->displayObject = marker;
    Frames(1);
    EXPECT_EQ(marker->transform().LocalScale(), glm::vec3(0.f));
    engine::Input::PressMouse(0, field);
    // Ten frames, about 1/6 s, are enough for the marker to grow from 0 to full size, and later to
    // shrink back.
    Frames(10);
    EXPECT_NEAR(marker->transform().LocalScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(marker->transform().Position().y, field.y, 1e-3f);
    engine::Input::ReleaseMouse(0, field);
    Frames(10);
    EXPECT_NEAR(marker->transform().LocalScale().x, 0.f, 1e-4f);
}
