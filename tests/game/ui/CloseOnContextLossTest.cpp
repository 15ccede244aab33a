#include "game/ui/CloseOnContextLoss.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameTestHost.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class Panel : public engine::Component, public Skirmora::ICloseOutsideContextHandler {
public:
    void TriggerOutContextClose() override { ++closes; }
    int closes = 0;
};

class CloseOnContextLossTest : public gametest::GameTest {};

// A panel with a button inside it, a button outside it; the watcher sits on a child of the panel.
TEST_F(CloseOnContextLossTest, APressThatSelectsNothingInsideClosesThePanel) {
    auto* canvas = uitest::MakeCanvas();
    auto* panelObject = uitest::MakeBox("Panel", canvas, {0, 0}, {600, 600});
    auto* panel = panelObject->AddComponent<Panel>();
    auto* body = uitest::MakeBox("Body", panelObject, {0, 0}, {600, 600}, false);
    body->AddComponent<Skirmora::CloseOnContextLoss>();
    uitest::MakeBox("Inside", body, {0, 0}, {100, 100})->AddComponent<engine::Button>();
    uitest::MakeBox("Outside", canvas, {0, 700}, {100, 100})->AddComponent<engine::Button>();
    Frames(1);

    struct Case {
        glm::vec2 at;
        int closes;
    };
    const Case cases[] = {
        {{540, 960}, 0},   // the button inside: selected, in context
        {{540, 1660}, 1},  // the button outside
        {{540, 200}, 1},   // empty screen: nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        panel->closes = 0;
        engine::Input::PressMouse(0, c.at);
        Frames(1);
        engine::Input::ReleaseMouse(0, c.at);
        Frames(3);  // only the frame of the press counts
        EXPECT_EQ(panel->closes, c.closes);
    }
}

}  // namespace
