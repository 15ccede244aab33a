/*
 * Drives lanes through selection, disabling and taps, and checks the outline, the events and the
 * game manager's choice of lane. The first tests use one lane built in code and step frames to
 * sample its outline animation. The game manager test loads a level with three lanes instead, and
 * the last one sends a tap through a camera to the lane's collider.
 */
#include "game/lane/Lane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTestHost.h"
#include "game/lane/LaneScene.h"
#include "game/lane/SaveManager.h"

namespace {

using Pathrift::Lane;

class LaneSelection : public lanetest::LaneTest {
protected:
    // Builds the lane on an inactive object, so the spline and the outline are in place before the
    // lane becomes active. The spline runs 20 units along z from the origin, and the outline
    // starts switched off.
    Lane* MakeLane(const std::string& name = "Lane") {
        auto* object = engine::CreateObject(name);
        object->SetActive(false);
        object->AddComponent<engine::Spline>()->SetPoints({{0, 0, 0}, {0, 0, 20}});
        auto* outline = object->AddComponent<engine::OutlineEffect>();
        outline->SetEnabled(false);
        auto* lane = object->AddComponent<Lane>();
        object->SetActive(true);
        return lane;
    }
    static engine::OutlineEffect& Outline(Lane* lane) { return *lane->outline.Get(); }
};

}  // namespace

// At 1/60 s a frame, 6 frames are 0.1 s and fall inside the animation, while 14 frames are about
// 0.23 s and lie past its end. The outline stays enabled while it shrinks and is switched off only
// once the width is back at 0.
TEST_F(LaneSelection, SelectGrowsTheOutlineAndUnselectShrinksThenHidesIt) {
    Lane* lane = MakeLane();
    lane->Select();
    EXPECT_TRUE(Outline(lane).Enabled());
    EXPECT_FLOAT_EQ(Outline(lane).Width(), 0.f);
    Frames(6);
    EXPECT_GT(Outline(lane).Width(), 0.f);
    EXPECT_LT(Outline(lane).Width(), 1.f);
    Frames(8);
    EXPECT_FLOAT_EQ(Outline(lane).Width(), 1.f);

    lane->Unselect();
    Frames(6);
    EXPECT_TRUE(Outline(lane).Enabled());
    Frames(8);
    EXPECT_FLOAT_EQ(Outline(lane).Width(), 0.f);
    EXPECT_FALSE(Outline(lane).Enabled());
}

// The unselect animation ends by hiding the outline, so a new selection must stop that ending from
// taking effect. The second Select comes 0.1 s into the shrinking, and the 30 frames after it
// outlast both animations.
TEST_F(LaneSelection, SelectDuringTheUnselectAnimationKeepsTheOutline) {
    Lane* lane = MakeLane();
    lane->Select();
    Frames(15);
    lane->Unselect();
    Frames(6);
    lane->Select();
    Frames(30);
    EXPECT_TRUE(Outline(lane).Enabled());
    EXPECT_FLOAT_EQ(Outline(lane).Width(), 1.f);
}

TEST_F(LaneSelection, DeploymentPointsAreTheSplinesEnds) {
    Lane* lane = MakeLane();
    EXPECT_EQ(lane->DeploymentPoint(Pathrift::UnitOwner::Ally), glm::vec3(0, 0, 0));
    EXPECT_EQ(lane->DeploymentPoint(Pathrift::UnitOwner::Enemy), glm::vec3(0, 0, 20));
}

// No frame is stepped between Disable and the checks, so the outline has to go at once instead of
// shrinking first.
TEST_F(LaneSelection, DisableHidesTheOutlineSwitchesOffAndTellsEvenWhenNotSelected) {
    Lane* lane = MakeLane();
    lane->Select();
    int told = 0;
    lane->OnDisabled.Add(engine::DelegateKey::Explicit(this), [&](Lane* l) {
        EXPECT_EQ(l, lane);
        ++told;
    });
    lane->Disable();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(lane->Enabled());
    EXPECT_FALSE(Outline(lane).Enabled());
}

TEST_F(LaneSelection, GameManagerMovesTheSelectionOffADisabledSelectedLaneOnly) {
    auto main = lanetest::MakeMainScene(5);
    Pathrift::SaveManager::currentSave.currentLevel = 3;  // three lanes
    // Gives the level scene time to load and its objectives time to register; the list of lanes is
    // filled from them.
    Frames(3);
    const auto& lanes = main.levels->Lanes();
    ASSERT_EQ(lanes.size(), 3u);
    EXPECT_EQ(main.game->SelectedLane(), lanes[0].Get());  // before any selection: the first lane
    main.game->StartGame();
    EXPECT_EQ(main.game->SelectedLane(), lanes[0].Get());

    lanes[1]->Disable();  // not selected: nothing moves
    EXPECT_EQ(main.game->ActiveLanes().size(), 3u);
    EXPECT_EQ(main.game->SelectedLane(), lanes[0].Get());

    lanes[2]->OnPointerDownOnCollider();  // a tap selects
    EXPECT_EQ(main.game->SelectedLane(), lanes[2].Get());
    // Disabling the selected lane removes it from the active ones and selects the first of those
    // left, here lanes[0].
    lanes[2]->Disable();
    EXPECT_EQ(main.game->ActiveLanes().size(), 2u);
    EXPECT_EQ(main.game->SelectedLane(), lanes[0].Get());

    lanes[0]->Disable();
    EXPECT_EQ(main.game->SelectedLane(), lanes[1].Get());  // the first remaining, though disabled
    lanes[1]->Disable();
    EXPECT_TRUE(main.game->ActiveLanes().empty());
    EXPECT_EQ(main.game->SelectedLane(), lanes[1].Get());  // the last one stays selected
}

// The camera hangs 30 units up and looks straight down. The box is 20 long and centred at z = 10,
// so it spans z 0 to 20 like the spline, and the tapped point at z = 12 lies well within it.
TEST_F(LaneSelection, ATapOnTheLanesColliderRaisesOnClickUntilTheLaneIsOff) {
    auto* cameraObject = engine::CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 30, 10});
    cameraObject->transform().SetEulerAngles({90, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    Lane* lane = MakeLane();
    auto* box = lane->sceneObject().AddComponent<engine::BoxCollider>();
    box->SetSize({2, 0.2f, 20});
    box->SetCenter({0, 0, 10});
    // The lane was already active when the box was added, so the collider is handed to it here;
    // Disable switches off this same box.
    lane->laneCollider = box;
    int clicks = 0;
    lane->OnClick.Add(engine::DelegateKey::Explicit(this), [&](Lane* l) {
        EXPECT_EQ(l, lane);
        ++clicks;
    });
    // The tap position is worked out from a world point, so the test does not depend on the screen
    // size.
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 12});
    engine::Input::Tap({screen.x, screen.y});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    lane->Disable();
    EXPECT_FALSE(box->Enabled());
    engine::Input::Tap({screen.x, screen.y});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}
