/*
 * Exercises the one-shot blend request that overrides the brain's default for a single camera
 * switch. The tests place a request, directly or through a flag or the camera manager, make
 * another camera go live and read back the duration the brain used. The fixture's default lasts 2
 * s and no request uses that length, so a result of 2 means that no request was taken.
 */
#include "game/lane/CameraBlendManager.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/lane/CameraManager.h"
#include "game/lane/Flag.h"

namespace {

using Pathrift::CameraBlendManager;
using Pathrift::CameraManager;

class LaneCameraBlend : public lanetest::LaneTest {
protected:
    void SetUp() override {
        LaneTest::SetUp();
        brain = engine::CreateObject("MainCamera")->AddComponent<engine::CameraBrain>();
        brain->defaultBlend = {engine::CameraBlend::Style::Linear, 2.f, {}};
        manager = engine::CreateObject("Cameras")->AddComponent<CameraManager>();
        manager->cameraBrain = brain;
        a = Cam("A", 10);
        // Cameras go live during a frame, so this one must run before a test adds a rival, or
        // there would be no switch away from A to blend.
        Frames(1);  // A is live
    }
    engine::VirtualCamera* Cam(const char* name, int priority) {
        auto* v = engine::CreateObject(name)->AddComponent<engine::VirtualCamera>();
        v->priority = priority;
        return v;
    }
    static engine::CameraBlend Blend(float seconds) {
        return {engine::CameraBlend::Style::EaseInOut, seconds, {}};
    }
    // Switches to cam (it outranks everything so far) and returns the blend the brain took.
    engine::CameraBlend SwitchTo(engine::VirtualCamera* cam) {
        // The blend is read only after a frame, because the brain notices the newly active camera
        // while the frame runs.
        cam->sceneObject().SetActive(true);
        Frames(1);
        return brain->ActiveBlend();
    }

    engine::CameraBrain* brain = nullptr;
    CameraManager* manager = nullptr;
    engine::VirtualCamera* a = nullptr;
};

}  // namespace

TEST_F(LaneCameraBlend, ARequestIsTakenByTheNextBlendOnlyAndALaterOneReplacesIt) {
    auto* b = Cam("B", 20);
    auto* c = Cam("C", 30);
    // Both are switched off before any frame runs; otherwise priority 20 or 30 would beat A's 10
    // and the switch would come before the requests.
    b->sceneObject().SetActive(false);
    c->sceneObject().SetActive(false);
    Frames(1);
    CameraBlendManager::SetNextBlend(Blend(0.5f));
    CameraBlendManager::SetNextBlend(Blend(0.75f));
    EXPECT_FLOAT_EQ(SwitchTo(b).duration, 0.75f);
    EXPECT_FALSE(CameraBlendManager::NextBlend());
    EXPECT_FLOAT_EQ(SwitchTo(c).duration, 2.f);  // the brain's default again
}

TEST_F(LaneCameraBlend, ClearDropsTheRequest) {
    auto* b = Cam("B", 20);
    b->sceneObject().SetActive(false);
    Frames(1);
    CameraBlendManager::SetNextBlend(Blend(0.5f));
    CameraBlendManager::ClearNextBlend();
    EXPECT_FLOAT_EQ(SwitchTo(b).duration, 2.f);
}

TEST_F(LaneCameraBlend, AFlagsRequestWaitsForTheNextSwitch) {
    auto* flagObject = engine::CreateObject("Flag");
    // The flag stays inactive while it is wired, so its camera and blend are already set when it
    // is activated.
    flagObject->SetActive(false);
    auto* flagCam = Cam("FlagCam", 50);
    auto* flag = flagObject->AddComponent<Pathrift::Flag>();
    flag->vCam = flagCam;
    flag->toFlagBlend = Blend(1.25f);
    flagObject->SetActive(true);
    EXPECT_FALSE(flagCam->sceneObject().ActiveSelf());  // its own camera is switched off
    // Two seconds pass without a camera switch, which shows that a waiting request does not
    // expire.
    Frames(120);
    ASSERT_TRUE(CameraBlendManager::NextBlend());
    auto* b = Cam("B", 20);
    b->sceneObject().SetActive(false);
    EXPECT_FLOAT_EQ(SwitchTo(b).duration, 1.25f);
}

TEST_F(LaneCameraBlend, BlendToNewCameraSwitchesOffTheCameraLiveUntilNow) {
    EXPECT_EQ(manager->CurrentVirtualCamera(), a);
    auto* b = Cam("B", 5);  // a lower priority: only switching A off lets it go live
    b->sceneObject().SetActive(false);
    manager->BlendToNewCamera(*b, Blend(0.3f));
    EXPECT_EQ(manager->LastActiveVCam(), a);
    EXPECT_FALSE(a->sceneObject().ActiveSelf());
    Frames(1);
    EXPECT_EQ(manager->CurrentVirtualCamera(), b);
    EXPECT_FLOAT_EQ(brain->ActiveBlend().duration, 0.3f);

    manager->BlendToNewCamera(*b, Blend(0.3f));  // the live one: it is switched off too
    EXPECT_EQ(manager->LastActiveVCam(), b);
    EXPECT_FALSE(b->sceneObject().ActiveSelf());
}
