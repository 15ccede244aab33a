/*
 * Taps the screen of a small scene and compares the names of the objects whose receivers were
 * told. The fixture puts a camera straight above the origin, the tests add boxes below it, and
 * TapAt turns one tap into the names written during the next two frames. Receivers are created
 * from their type alone, so they reach the fixture's log through one file-wide pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerBlock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Display.h"

namespace {

std::vector<std::string>* taps = nullptr;

struct TapReceiver : engine::Component {
    void OnPointerDownOnCollider() override { taps->push_back(sceneObject().Name()); }
};

struct PhysicsColliderTap : ::testing::Test {
    engine::Host host;
    std::vector<std::string> log;
    PhysicsColliderTap() {
        // Set before a receiver can exist, since OnPointerDownOnCollider writes through this
        // pointer without a null check.
        taps = &log;
        // A camera 10 above the ground looking straight down.
        auto* cam = engine::CreateObject("camera");
        cam->transform().SetPosition({0, 10, 0});
        cam->transform().SetEulerAngles({90, 0, 0});
        cam->AddComponent<engine::Camera>();
    }
    ~PhysicsColliderTap() override { taps = nullptr; }

    engine::SceneObject* Box(const std::string& name, glm::vec3 pos, bool receiver) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::BoxCollider>();
        if (receiver) o->AddComponent<TapReceiver>();
        return o;
    }
    std::vector<std::string> TapAt(glm::vec2 pixel) {
        // Starting empty lets one test tap repeatedly and see just the latest tap's names.
        log.clear();
        engine::Input::Tap(pixel);
        host.StepFrames(2);
        return log;
    }
    glm::vec2 Centre() const { return engine::Display::Size() * 0.5f; }
};

using Names = std::vector<std::string>;

TEST_F(PhysicsColliderTap, TapReachesTheColliderUnderThePointer) {
    Box("lane", {0, 0, 0}, true);
    EXPECT_EQ(TapAt(Centre()), Names{"lane"});
    EXPECT_EQ(TapAt({10, 10}), Names{});  // a corner of the screen sees beside the box
}

TEST_F(PhysicsColliderTap, PointerOverUiTakesThePress) {
    Box("lane", {0, 0, 0}, true);
    engine::PointerBlock::SetQuery([](glm::vec2) { return true; });
    EXPECT_EQ(TapAt(Centre()), Names{});
    engine::PointerBlock::SetQuery([](glm::vec2) { return false; });
    EXPECT_EQ(TapAt(Centre()), Names{"lane"});
}

TEST_F(PhysicsColliderTap, NearestReceiverWinsAndPlainCollidersDoNotBlock) {
    // The centres lie 10, 8 and 6 below the camera. The plain box at 6 is passed over, and of the
    // two receivers only the one at 8 is told.
    Box("ground", {0, 0, 0}, true);
    Box("unit", {0, 2, 0}, true);
    Box("decor", {0, 4, 0}, false);
    EXPECT_EQ(TapAt(Centre()), Names{"unit"});
}

TEST_F(PhysicsColliderTap, DisabledColliderReceivesNoTap) {
    auto* lane = Box("lane", {0, 0, 0}, true);
    lane->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(TapAt(Centre()), Names{});
}

}  // namespace
