/*
 * Taps the screen of a host that holds both a UI button and a large ground collider, and checks
 * that a press reaches one of them and not the other. The camera stands at height 10 and looks
 * straight down, so the ground lies behind the button and around it.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"  // tests/engine/ui

namespace {

struct WorldTap : engine::Component {
    int taps = 0;
    void OnPointerDownOnCollider() override { ++taps; }
};

}  // namespace

// UI in front of the world takes the press; the collider behind it hears nothing.
TEST(UiOverCollider, PressOnAButtonDoesNotReachTheColliderBehind) {
    engine::Host host;
    auto* cam = engine::CreateObject("camera");
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    auto* ground = engine::CreateObject("ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({100, 1, 100});
    auto* world = ground->AddComponent<WorldTap>();

    auto* canvas = uitest::MakeCanvas();
    auto* button = uitest::MakeBox("button", canvas, {0, 0}, {300, 200})->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add(engine::DelegateKey::Explicit(&clicks), [&] { ++clicks; });

    const glm::vec2 centre = engine::Display::Size() * 0.5f;
    engine::Input::Tap(centre);
    host.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->taps, 0);

    // The button reaches 150 by 100 from the centre, so this point is well clear of it. The tap
    // also proves that the collider can be hit at all; otherwise the zero above would show
    // nothing.
    engine::Input::Tap(centre + glm::vec2(400, 600));  // outside the button
    host.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->taps, 1);
}
