// Headless runs on a phone's display: the battle of either mode is laid out on the device's
// screen, clear of its cut-outs and of the banner.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/bots/FieldGameView.h"
#include "app/bots/GameView.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/DeviceProfiles.h"
#include "engine/services/Display.h"
#include "engine/ui/RectTransform.h"
#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// The screen rectangle (x, y, width, height) of a canvas object, by its path under the canvas.
std::optional<glm::vec4> CanvasRect(const std::string& path) {
    // A missing scene, canvas, path or RectTransform gives nullopt, which the test reports with
    // the path instead of measuring a wrong rectangle.
    engine::Scene* main = engine::Host::Current().Scenes().GetSceneByName("Main");
    if (!main) return std::nullopt;
    for (engine::SceneObject* root : main->Roots()) {
        if (root->Name() != "Canvas") continue;
        engine::Transform* t = root->transform().Find(path);
        auto* rect = t ? t->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        // Corners 0 and 2 lie diagonally opposite, so their difference is the width and height of
        // an upright rectangle.
        const auto corners = rect->ScreenCorners();
        return glm::vec4(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                         corners[2].y - corners[0].y);
    }
    return std::nullopt;
}

// The top row of each battle HUD: what must stay clear of the notch.
std::vector<std::string> TopRow(const std::string& mode) {
    // The paths are relative to the canvas and include the SafeArea object, whose own rectangle is
    // checked first in the test.
    if (mode == "lane")
        return {"SafeArea/Screen_HUD/PauseBtn", "SafeArea/Screen_HUD/SpeedBtn",
                "SafeArea/Screen_HUD/TxtLevel"};
    return {"SafeArea/Screen_FieldHUD/PauseBtn", "SafeArea/Screen_FieldHUD/TxtLevel",
            "SafeArea/Screen_FieldHUD/TxtMission"};
}

// Each case runs the real game with an idle bot until the battle HUD appears, measures the layout
// once from inside the run, then compares it with the device profile after the run has ended.
TEST(DeviceScenario, TheBattleOfEitherModeIsLaidOutOnTheDevicesSafeAreaAboveTheBanner) {
    struct Case {
        const char* mode;
        const char* device;
        int banner;
    };
    const Case cases[] = {
        {"lane", "notch", 90},
        {"field", "notch", 90},
        {"field", "tall", 50},
        {"field", "phone", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.device << " banner " << c.banner);
        testsupport::TempDir saves;
        app::PlayOptions options = Options(saves.Path(), "idle", 1);
        options.mode = c.mode;
        options.device = c.device;
        options.banner = c.banner;
        app::PlayRunner runner(options);
        app::GameView laneView;
        app::FieldGameView fieldView;
        std::optional<glm::vec2> screen;
        std::optional<glm::vec4> safe;
        // Keeps the optional as it is, so an element that was not found fails by name later.
        std::vector<std::pair<std::string, std::optional<glm::vec4>>> row;
        long frame = 0;
        // The measuring is done in the frame callback because the scene and the display are those
        // of the running host. The results are copied into locals that outlive the run.
        runner.afterFrame.Add(engine::DelegateKey::Explicit(&laneView), [&] {
            // Looks at every sixth frame only, since refreshing a view on each frame is not needed
            // to catch the HUD.
            if (++frame % 6) return;
            bool hud = false;
            if (std::string(c.mode) == "lane") {
                laneView.Refresh();
                hud = laneView.HudScreen() && laneView.HudScreen()->sceneObject().ActiveInHierarchy();
            } else {
                fieldView.Refresh();
                hud = fieldView.HudShown();
            }
            // Menus before the battle are passed over, so the rectangles are those of the HUD when
            // it is laid out and active.
            if (!hud) return;
            screen = engine::Display::Size();
            safe = CanvasRect("SafeArea");
            for (const std::string& path : TopRow(c.mode)) row.emplace_back(path, CanvasRect(path));
            runner.Stop();
        });
        const auto summary = runner.Run();
        EXPECT_EQ(summary.failure, "");
        // The value is set only once the HUD was seen, so a run that ended earlier stops here and
        // not at a confusing comparison.
        ASSERT_TRUE(screen) << "the battle HUD was never shown";
        ASSERT_TRUE(safe);
        const engine::DeviceProfile* device = engine::DeviceProfiles::Find(c.device);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(*screen, glm::vec2(device->width, device->height));
        // The banner takes its height from the bottom of the safe area: with 90, y rises by 90 and
        // the height shrinks by 90, so the top edge stays where it was.
        const glm::vec4 expected = device->safeArea + glm::vec4(0.f, c.banner, 0.f, -c.banner);
        // Half a pixel is allowed for rounding in the canvas scaling.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*safe)[i], expected[i], 0.5f) << "component " << i;
        ASSERT_FALSE(row.empty());
        // Every element must lie wholly inside the expected area, which also keeps the row clear
        // of the cut-outs at the top.
        for (const auto& [path, rect] : row) {
            ASSERT_TRUE(rect) << path;
            EXPECT_GE(rect->x, expected.x - 0.5f) << path;
            EXPECT_LE(rect->x + rect->z, expected.x + expected.z + 0.5f) << path;
            EXPECT_GE(rect->y, expected.y - 0.5f) << path;
            EXPECT_LE(rect->y + rect->w, expected.y + expected.w + 0.5f) << path;
        }
    }
}

}  // namespace
