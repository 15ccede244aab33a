// Pictures of the real game drawn headless (EGL surfaceless, Mesa's llvmpipe without a GPU).
// scripts/deps.sh installs what they need: a machine without it fails them, never skips them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/play/PlayRunner.h"
#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/services/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/lane/GameManager.h"
#include "game/units/lane/Unit.h"
#include "platform/headless/HeadlessRenderer.h"
#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct ScreenBox {
    glm::vec2 lo, hi;
    glm::vec2 Centre() const { return (lo + hi) * 0.5f; }
};

// Corners 0 and 2 are opposite each other. Taking the minimum and maximum per axis gives lo and hi
// whichever way the axes run. The object must have a RectTransform.
ScreenBox BoxOf(const engine::SceneObject& o) {
    auto corners = o.GetComponent<engine::RectTransform>()->ScreenCorners();
    return {glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
}

// The path is relative to the Canvas root of the Main scene. Returns null while that scene is not
// loaded, has no such root or has nothing at the path, so a caller can poll it during a run.
engine::SceneObject* Ui(const std::string& path) {
    engine::Scene* main = engine::Host::Current().Scenes().GetSceneByName("Main");
    if (!main) return nullptr;
    for (engine::SceneObject* root : main->Roots())
        if (root->Name() == "Canvas") {
            engine::Transform* t = root->transform().Find(path);
            return t ? &t->sceneObject() : nullptr;
        }
    return nullptr;
}

// Clamps first, so 1.2 becomes 255 rather than overflowing a byte; 0.5 rounds to 128.
int Channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
}

// Each channel must be within the tolerance on its own, and alpha is ignored. With tolerance 3,
// 103 matches 100 and 104 does not.
bool Near(const std::array<std::uint8_t, 4>& px, engine::Color c, int tolerance) {
    return std::abs(px[0] - Channel(c.r)) <= tolerance && std::abs(px[1] - Channel(c.g)) <= tolerance &&
           std::abs(px[2] - Channel(c.b)) <= tolerance;
}

class HeadlessPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = platform::HeadlessRenderer::Create(kWidth, kHeight, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // renderer_ without checking it.
        ASSERT_TRUE(renderer_) << "a headless GLES 3 context is required (scripts/deps.sh installs "
                                  "libegl-dev libgles-dev libgl1-mesa-dri): "
                               << error;
    }
    // The display is reached through static calls and outlives the fixture, so it is put back for
    // whatever test runs next.
    void TearDown() override { engine::Display::Reset(); }

    // Draws the world of the current host, whether the fixture or a PlayRunner created it. A
    // failed draw marks the test as failed but does not stop it; the caller gets the empty
    // picture.
    engine::Picture Draw() {
        std::string error;
        engine::Picture p =
            renderer_->Draw(engine::Host::Current().System<engine::RenderWorld>().Build(), error);
        EXPECT_FALSE(p.rgba.empty()) << error;
        return p;
    }

    // The start screen of a fresh game, its intro played.
    void OpenStartScreen() {
        // The types must be known before the scene loads, and the game state is reset first so
        // that nothing from an earlier test in the same process shows on the start screen.
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ =
            std::make_unique<engine::Host>(engine::Host::Settings{scenario::RealContent(), saves_.Path(), 1});
        ASSERT_TRUE(host_->Scenes().LoadScene("Main"));
        host_->StepFrames(60);
    }

    std::unique_ptr<platform::HeadlessRenderer> renderer_;
    testsupport::TempDir saves_;
    // Declared last and so destroyed first, while the save folder and the renderer still exist.
    std::unique_ptr<engine::Host> host_;
};

}  // namespace

TEST_F(HeadlessPicture, StartButtonCentreHasTheButtonColour) {
    OpenStartScreen();
    engine::SceneObject* button = Ui("SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    // Read from the component rather than written down here, so restyling the button does not
    // break the test.
    const engine::Color color = button->GetComponent<engine::Image>()->GetColor();
    engine::Picture picture = Draw();
    glm::vec2 c = BoxOf(*button).Centre();
    auto px = picture.Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_TRUE(Near(px, color, 3)) << "centre pixel " << int(px[0]) << "," << int(px[1]) << ","
                                    << int(px[2]);
    // Its rounded corner shows what lies behind, not the button.
    glm::vec2 corner = BoxOf(*button).lo;
    EXPECT_FALSE(
        Near(picture.Pixel(static_cast<int>(corner.x) + 1, static_cast<int>(corner.y) + 1), color, 3));
    // A ceiling for the whole start screen, which catches drawing that stops being batched.
    EXPECT_LE(renderer_->LastDrawCalls(), 40);
}

TEST_F(HeadlessPicture, LevelCaptionRectangleHoldsText) {
    OpenStartScreen();
    engine::SceneObject* caption = Ui("SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/TxtLevel");
    ASSERT_TRUE(caption);
    const engine::Color color = caption->GetComponent<engine::Text>()->GetColor();
    engine::Picture picture = Draw();
    ScreenBox box = BoxOf(*caption);
    int inText = 0;
    // The wide tolerance of 40 also counts glyph edge pixels that are slightly blended with the
    // background.
    for (int y = static_cast<int>(box.lo.y); y < static_cast<int>(box.hi.y); ++y)
        for (int x = static_cast<int>(box.lo.x); x < static_cast<int>(box.hi.x); ++x)
            if (Near(picture.Pixel(x, y), color, 40)) ++inText;
    // "Level 1" at 64 units covers over a thousand pixels; an empty box none.
    EXPECT_GT(inText, 1000);
    // The upper bound rules out a box filled solidly with the text colour, which would pass the
    // first check.
    EXPECT_LT(inText, static_cast<int>((box.hi.x - box.lo.x) * (box.hi.y - box.lo.y) / 2));
}

TEST_F(HeadlessPicture, DeployedUnitShowsInTheAllyColour) {
    scenario::WriteSavedLevel(saves_.Path(), 2);  // past the tutorial
    // The runner brings its own host, so host_ stays empty in this test. The level has to be saved
    // before the runner is built.
    app::PlayRunner runner(scenario::Options(saves_.Path(), "greedy", 1));
    engine::Picture picture;
    glm::vec2 at(0.f);
    // Looks after each frame for an active renderer that belongs to an ally unit far enough out,
    // and takes the picture in that same frame, so that the projected point and the pixels agree.
    runner.afterFrame.Add(engine::DelegateKey::Explicit(this), [&] {
        auto& world = engine::Host::Current().System<engine::RenderWorld>();
        for (const auto& ref : world.Renderers()) {
            const engine::Renderer* r = ref.Get();
            if (!r || !r->IsActiveAndEnabled()) continue;
            auto* unit = r->sceneObject().GetComponentInParent<Pathrift::Unit>();
            // One that has walked clear of the (also blue) base.
            if (!unit || unit->GetOwner() != Pathrift::UnitOwner::Ally) continue;
            glm::vec3 p = unit->transform().Position();
            if (glm::length(glm::vec2(p.x, p.z)) < 6.f) continue;
            // Aims half a unit above the unit's position, so the sampled square is centred higher
            // than the point where it stands.
            glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(p + glm::vec3(0.f, 0.5f, 0.f));
            at = {s.x, s.y};
            picture = Draw();
            runner.Stop();
            // Leaves the loop at once; going on would take another picture for the next matching
            // renderer.
            return;
        }
        // Ends a run in which no unit qualifies. The picture then stays empty, which the assertion
        // after Run reports.
        if (engine::Time::UnscaledNow() > 60.0) runner.Stop();
    });
    runner.Run();
    ASSERT_FALSE(picture.rgba.empty()) << "no unit of the player's walked its lane within a minute";
    int ally = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -30; dx <= 30; ++dx) {
            auto px = picture.Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            // Counts clearly blue pixels without fixing a shade, since lighting changes it: (80,
            // 120, 200) counts, while a light grey (200, 200, 200) does not. The square has 61 by
            // 61, or 3721, pixels, and just over 100 of them are enough.
            if (px[2] > 150 && px[2] > px[0] + 60 && px[2] > px[1] + 30) ++ally;
        }
    EXPECT_GT(ally, 100) << "around " << at.x << "," << at.y;
}

TEST_F(HeadlessPicture, EnergyFillWidthFollowsTheEnergy) {
    scenario::WriteSavedLevel(saves_.Path(), 2);
    app::PlayRunner runner(scenario::Options(saves_.Path(), "idle", 1));
    struct Shot {
        int energy;
        engine::Picture picture;
        ScreenBox area, fill;
    };
    // Two levels far apart, so a fill stuck at one width cannot pass both. Out of 10 they should
    // fill 0.2 and 0.8 of the bar.
    std::array<Shot, 2> shots{Shot{2, {}, {}, {}}, Shot{8, {}, {}, {}}};
    std::size_t next = 0;
    double holdSince = -1.0;
    engine::Color fillColor;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(this), [&] {
        engine::SceneObject* bar = Ui("SafeArea/Screen_HUD/EnergyBar");
        // Waits until the HUD shows its bar, and keeps a frame that may still follow Stop from
        // indexing past the last shot.
        if (!bar || !bar->ActiveInHierarchy() || next >= shots.size()) return;
        // Held there, the slider settles on the energy.
        Pathrift::GameManager::CurrentEnergy = shots[next].energy;
        const double now = engine::Time::UnscaledNow();
        // A negative value means that no hold is running. It is set back after each shot, so the
        // second energy gets its own six seconds to settle.
        if (holdSince < 0) holdSince = now;
        if (now - holdSince < 6.0) return;
        shots[next].picture = Draw();
        shots[next].area = BoxOf(*Ui("SafeArea/Screen_HUD/EnergyBar/FillArea"));
        engine::SceneObject* fill = Ui("SafeArea/Screen_HUD/EnergyBar/FillArea/Fill");
        // Measured in the same frame as the picture, so the layout and the pixels can be compared.
        shots[next].fill = BoxOf(*fill);
        fillColor = fill->GetComponent<engine::Image>()->GetColor();
        holdSince = -1.0;
        if (++next == shots.size()) runner.Stop();
    });
    runner.Run();
    ASSERT_EQ(next, shots.size()) << "the HUD never showed";
    for (const Shot& s : shots) {
        // The rightmost fill pixel on the bar's middle row (the energy text sits at the left).
        const int y = static_cast<int>(s.area.Centre().y);
        int right = -1;
        // Scans the whole row and keeps the last match instead of stopping at the first gap, since
        // text drawn over the fill interrupts its colour.
        for (int x = static_cast<int>(s.area.lo.x); x < static_cast<int>(s.area.hi.x); ++x)
            if (Near(s.picture.Pixel(x, y), fillColor, 30)) right = x;
        ASSERT_GE(right, 0) << "no fill drawn at energy " << s.energy;
        // The last filled pixel is an index, so its right edge is one further: with the area
        // starting at 100 and the last match at 299, 200 pixels are filled. In an area 1000 wide
        // that is 0.2, as expected for energy 2.
        const float drawn = static_cast<float>(right + 1) - s.area.lo.x;
        const float full = s.area.hi.x - s.area.lo.x;
        EXPECT_NEAR(drawn / full, s.energy / 10.f, 0.03f) << "energy " << s.energy;
        // Compares the drawn width with the layout's own, so a fill that is laid out correctly but
        // drawn cut off or stretched fails here.
        EXPECT_NEAR(drawn, s.fill.hi.x - s.area.lo.x, 3.f);
    }
}
