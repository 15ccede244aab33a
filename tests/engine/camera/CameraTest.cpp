/*
 * Checks how Camera maps between pixels and the world, and which camera counts as the main one. A
 * Host has to exist before objects are created, and Display supplies the size in pixels that the
 * projection works with. One test sends pixels out as rays and back, one compares points with
 * values worked out by hand, and one switches cameras on and off.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Display.h"

namespace {

// The position and the tilt are away from zero, so that a mistake in the camera's rotation or
// offset shows up in the round trip.
engine::Camera* MakeCamera(const char* name, bool orthographic) {
    auto* o = engine::CreateObject(name);
    o->transform().SetPosition({3, 8, -6});
    o->transform().SetEulerAngles({40, 25, 0});
    auto* c = o->AddComponent<engine::Camera>();
    c->orthographic = orthographic;
    c->fieldOfView = 50.f;
    c->orthographicSize = 7.f;
    return c;
}

// Pixels to rays and back, for both projections, on a landscape and a portrait display.
TEST(Camera, ScreenPointRayAndWorldPointRoundTrip) {
    engine::Host host;
    for (bool ortho : {false, true})
        for (glm::ivec2 display : {glm::ivec2{1080, 1920}, glm::ivec2{1920, 1080}}) {
            engine::Display::SetSize(display.x, display.y);
            auto* cam = MakeCamera("cam", ortho);
            // Some pixels lie outside the landscape display, such as y 1500 on a height of 1080;
            // the mapping has to hold beyond the edges too.
            for (glm::vec2 pixel :
                 {glm::vec2{0, 0}, glm::vec2{540, 960}, glm::vec2{1000, 200}, glm::vec2{77, 1500}}) {
                SCOPED_TRACE(testing::Message() << "ortho " << ortho << " display " << display.x << " pixel "
                                                << pixel.x << "," << pixel.y);
                engine::Ray ray = cam->ScreenPointToRay(pixel);
                EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5);
                glm::vec3 world = ray.GetPoint(12.f);
                glm::vec3 screen = cam->WorldToScreenPoint(world);
                EXPECT_NEAR(screen.x, pixel.x, 1e-2);
                EXPECT_NEAR(screen.y, pixel.y, 1e-2);
                // The z of the screen point carries the depth, without which a pixel would stand
                // for a whole ray and not one point.
                glm::vec3 back = cam->ScreenToWorldPoint(screen);
                EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3);
            }
            engine::DestroyImmediate(&cam->sceneObject());
        }
}

TEST(Camera, ProjectionMatchesTheLens) {
    engine::Host host;
    engine::Display::SetSize(1000, 500);
    auto* o = engine::CreateObject("cam");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->fieldOfView = 90.f;  // at distance d the view is 2d high and 4d wide
    glm::vec3 p = cam->WorldToScreenPoint({10, 10, 10});
    EXPECT_NEAR(p.x, 750.f, 1e-2);  // half of the half width: three quarters across
    EXPECT_NEAR(p.y, 500.f, 1e-2);  // the top edge
    EXPECT_NEAR(p.z, 10.f, 1e-4);
    engine::Ray centre = cam->ScreenPointToRay({500, 250});
    EXPECT_NEAR(centre.direction.z, 1.f, 1e-5);
    // Rays start on the near plane, not at the camera's own position.
    EXPECT_NEAR(centre.origin.z, cam->nearClipPlane, 1e-5);
    cam->orthographic = true;
    cam->orthographicSize = 5.f;
    p = cam->WorldToScreenPoint({2.5f, -5, 3});
    EXPECT_NEAR(p.x, 625.f, 1e-2);  // a quarter of the half width 10
    // y = -5 is the lower edge of a view with half height 5, so pixel rows count upwards from the
    // bottom.
    EXPECT_NEAR(p.y, 0.f, 1e-2);
}

TEST(Camera, MainIsTheMarkedEnabledCameraElseTheFirstEnabled) {
    engine::Host host;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto* a = engine::CreateObject("a")->AddComponent<engine::Camera>();
    auto* b = engine::CreateObject("b")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), a);
    b->isMain = true;
    EXPECT_EQ(engine::Camera::Main(), b);
    // The mark counts for nothing while the camera is disabled. An inactive object drops out in
    // the same way, which leaves null once both are off.
    b->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), a);
    a->sceneObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
