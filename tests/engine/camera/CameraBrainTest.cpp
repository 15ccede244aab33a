/*
 * Steps a small scene frame by frame and checks which virtual camera drives the real one and how
 * the view moves between them. The fixture puts a Camera and a CameraBrain on one object, the
 * tests add, disable or destroy virtual cameras, and Frames() advances the host so that the brain
 * can react. Position and field of view are then read from the real camera. A last test checks the
 * blend weights without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using Style = engine::CameraBlend::Style;

// The host is a member, so it exists before the constructor body creates objects and is still
// there when the destructor body runs.
struct CameraBrainTest : ::testing::Test {
    engine::Host host;
    engine::CameraBrain* brain = nullptr;
    engine::Camera* camera = nullptr;

    CameraBrainTest() {
        // The override is static and outlives a test. Two tests install lambdas that capture their
        // locals by reference, so it is cleared on both sides to keep a later test from calling
        // into a dead frame.
        engine::CameraBrain::blendOverride = nullptr;
        auto* o = engine::CreateObject("MainCamera");
        camera = o->AddComponent<engine::Camera>();
        brain = o->AddComponent<engine::CameraBrain>();
        // With one second of linear blend, a frame of 0.1 s moves the view by a tenth of the way.
        brain->defaultBlend = {Style::Linear, 1.f, {}};
    }
    ~CameraBrainTest() override { engine::CameraBrain::blendOverride = nullptr; }

    engine::VirtualCamera* VCam(const std::string& name, glm::vec3 pos, int priority, float fov = 60.f) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(pos);
        auto* v = o->AddComponent<engine::VirtualCamera>();
        v->priority = priority;
        v->lens.fieldOfView = fov;
        return v;
    }
    glm::vec3 Position() const { return camera->transform().Position(); }
    void Frames(int n) { host.StepFrames(n, 0.1f); }
};

TEST_F(CameraBrainTest, FirstLiveCameraIsTakenAtOnceWithItsLens) {
    VCam("low", {0, 0, 0}, 5);
    auto* high = VCam("high", {10, 0, 0}, 20, 40.f);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_TRUE(high->IsLive());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 10.f, 1e-5);
    EXPECT_NEAR(camera->fieldOfView, 40.f, 1e-5);
}

// Disabling and enabling again makes a the newest, so it overtakes b although it was created
// first.
TEST_F(CameraBrainTest, EqualPrioritiesGoToTheMostRecentlyEnabled) {
    auto* a = VCam("a", {0, 0, 0}, 10);
    auto* b = VCam("b", {1, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

// The frame of the switch counts as time 0, so a 1 s blend needs ten more frames: after five the
// view is halfway (x 5, field of view 50), after nine it still blends, and the tenth ends it.
TEST_F(CameraBrainTest, BlendsToTheNewCameraOverTheDuration) {
    VCam("start", {0, 0, 0}, 10, 60.f);
    Frames(1);
    VCam("next", {10, 0, 0}, 20, 40.f);
    Frames(1);  // the switch: the blend begins where the camera was
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 0.f, 1e-5);
    Frames(5);  // 0.5 s of a 1 s linear blend
    EXPECT_NEAR(Position().x, 5.f, 1e-3);
    EXPECT_NEAR(camera->fieldOfView, 50.f, 1e-3);
    Frames(4);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 10.f, 1e-5);
    EXPECT_NEAR(camera->fieldOfView, 40.f, 1e-5);
}

TEST_F(CameraBrainTest, BlendClockFollowsTheTimeScaleUnlessIgnored) {
    VCam("start", {0, 0, 0}, 10);
    Frames(1);
    engine::Time::SetTimeScale(0.f);
    VCam("next", {10, 0, 0}, 20);
    // The first of these frames makes the switch, and the other four add nothing at time scale 0.
    // The five unscaled frames below then give exactly 0.5 s.
    Frames(5);
    EXPECT_NEAR(Position().x, 0.f, 1e-5);  // paused
    brain->ignoreTimeScale = true;
    Frames(5);
    EXPECT_NEAR(Position().x, 5.f, 1e-3);
}

TEST_F(CameraBrainTest, DisablingTheLiveCameraBlendsBackAndCustomPairsApply) {
    VCam("home", {0, 0, 0}, 10);
    Frames(1);
    auto* away = VCam("away", {10, 0, 0}, 20);
    // The empty name stands for any camera to blend from. One frame starts the blend and five
    // advance it: 0.5 s of 2 s over 10 units is 2.5.
    brain->customBlends = {{"away", "home", {Style::Cut, 0.f, {}}}, {"", "away", {Style::Linear, 2.f, {}}}};
    Frames(6);  // 0.5 s of the 2 s "any to away" blend
    EXPECT_NEAR(Position().x, 2.5f, 1e-3);
    // Switching off the whole object takes its virtual camera out as well, in the middle of the
    // running blend.
    away->sceneObject().SetActive(false);
    Frames(1);  // away -> home is a cut
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 0.f, 1e-5);
}

TEST_F(CameraBrainTest, OverrideIsAskedAtEveryBlendAndItsAnswerUsed) {
    struct Call {
        std::string from, to;
        engine::CameraBlend def;
        const engine::Object* owner;
    };
    std::vector<Call> calls;
    bool cutOnce = true;
    engine::CameraBrain::blendOverride = [&](const engine::VirtualCamera* from,
                                             const engine::VirtualCamera* to, const engine::CameraBlend& def,
                                             const engine::Object* owner) {
        // Both pointers can be followed here because no camera is destroyed in this test; the next
        // test shows that from can be null.
        calls.push_back({from->sceneObject().Name(), to->sceneObject().Name(), def, owner});
        // The first call answers with a cut and later ones pass the default through, so one test
        // sees both outcomes.
        if (!cutOnce) return def;
        cutOnce = false;
        return engine::CameraBlend{Style::Cut, 0.f, {}};
    };
    auto* a = VCam("a", {0, 0, 0}, 10);
    Frames(1);
    EXPECT_TRUE(calls.empty());  // the first camera is no blend
    auto* b = VCam("b", {10, 0, 0}, 20);
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].from, "a");
    EXPECT_EQ(calls[0].to, "b");
    EXPECT_EQ(calls[0].def, brain->defaultBlend);
    EXPECT_EQ(calls[0].owner, brain);
    EXPECT_FALSE(brain->IsBlending());  // the override's cut
    EXPECT_NEAR(Position().x, 10.f, 1e-5);

    b->SetEnabled(false);
    Frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(brain->IsBlending());  // back to the default
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(CameraBrainTest, DestroyedCameraBlendsOnwardAndAGapCuts) {
    std::vector<const engine::VirtualCamera*> froms;
    engine::CameraBrain::blendOverride = [&](const engine::VirtualCamera* from, const engine::VirtualCamera*,
                                             const engine::CameraBlend& def, const engine::Object*) {
        froms.push_back(from);
        return def;
    };
    auto* a = VCam("a", {0, 0, 0}, 10);
    auto* b = VCam("b", {10, 0, 0}, 20);
    Frames(1);
    // The object is gone at once, before the next frame, so the override gets a null from while
    // the blend still starts at b's last position.
    engine::DestroyImmediate(&b->sceneObject());
    Frames(6);  // from where b was back to a: 0.5 s of 1 s
    ASSERT_EQ(froms.size(), 1u);
    EXPECT_EQ(froms[0], nullptr);
    EXPECT_NEAR(Position().x, 5.f, 1e-3);

    // With no live camera there is nothing to blend from, so c is taken without asking the
    // override and froms stays at one entry.
    a->SetEnabled(false);
    Frames(1);  // nothing live: the camera stays
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    VCam("c", {-10, 0, 0}, 10);
    Frames(1);  // after a gap the next camera is taken at once
    EXPECT_EQ(froms.size(), 1u);
    EXPECT_NEAR(Position().x, -10.f, 1e-5);
}

TEST(CameraBlend, WeightsRunFromZeroToOne) {
    for (Style s : {Style::EaseInOut, Style::EaseIn, Style::EaseOut, Style::HardIn, Style::HardOut,
                    Style::Linear, Style::Custom}) {
        engine::CameraBlend b{s, 1.f, {}};
        EXPECT_NEAR(b.Evaluate(0.f), 0.f, 1e-6) << static_cast<int>(s);
        EXPECT_NEAR(b.Evaluate(1.f), 1.f, 1e-6) << static_cast<int>(s);
        // The weight may not fall on the way, whatever the style. Custom is tried here with no
        // keys and must still run from 0 to 1.
        EXPECT_LE(b.Evaluate(0.3f), b.Evaluate(0.6f)) << static_cast<int>(s);
    }
    engine::CameraBlend custom{Style::Custom, 1.f, {{0, 0}, {0.5f, 0.8f}, {1, 1}}};
    // Weights between keys are linear: 0.25 is halfway from 0 to 0.8, and 0.75 is halfway from 0.8
    // to 1.
    EXPECT_NEAR(custom.Evaluate(0.25f), 0.4f, 1e-6);
    EXPECT_NEAR(custom.Evaluate(0.75f), 0.9f, 1e-6);
    EXPECT_EQ((engine::CameraBlend{Style::Linear, 0.f, {}}).Evaluate(0.f), 1.f);  // no duration: a cut
}

}  // namespace
