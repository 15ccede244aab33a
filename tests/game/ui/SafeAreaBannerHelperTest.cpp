/*
 * Checks how canvases keep their content clear of screen cut-outs and ad banners. The helpers
 * under test move the anchors of a canvas child named SafeArea, and the tests turn those anchors
 * back into pixels to compare the edges. A test sets the display and the banner heights, usually
 * steps a frame so that the helper can run, and then reads the result. The loaded flag and the
 * cached banner heights are shared between helpers, so the order of loading, running and changing
 * a height matters.
 */
#include "game/ui/SafeAreaBannerHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Advertising.h"
#include "engine/services/DeviceProfiles.h"
#include "engine/services/Display.h"
#include "game/GameTestHost.h"
#include "game/field/SaveManager.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/ScaleToScreenSize.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::BannerPosition;
using Skirmora::SafeAreaBannerHelper;

class SafeAreaTest : public gametest::GameTest {
protected:
    engine::Advertising& Kit() { return host().System<engine::Advertising>(); }
    // A screen-sized canvas with a "SafeArea" child.
    engine::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
        auto* canvas = uitest::MakeCanvas(name);
        auto& area = engine::RectTransform::Of(*engine::CreateObject("SafeArea", canvas));
        // Anchored to the canvas corners with no size difference, the child fills the canvas until
        // a helper moves its anchors.
        area.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        area.SetSizeDelta({0.f, 0.f});
        return canvas;
    }
    // The lookups are dereferenced without a check, so the canvas must be one that MakeCanvas
    // built.
    static engine::RectTransform& Area(engine::SceneObject& canvas) {
        return *canvas.transform().Find("SafeArea")->sceneObject().GetComponent<engine::RectTransform>();
    }
    // The child's bottom and top edges in screen pixels, read back from its anchors.
    static glm::vec2 Edges(engine::SceneObject& canvas) {
        const engine::RectTransform& a = Area(canvas);
        const float h = static_cast<float>(engine::Display::Height());
        return {a.AnchorMin().y * h, a.AnchorMax().y * h};
    }
};

TEST_F(SafeAreaTest, EachDeviceKeepsClearOfItsCutOutsAndOfALoadedBannerUnlessNoAds) {
    struct Case {
        const char* device;
        int banner;
        BannerPosition position;
        glm::vec2 edges;  // bottom, top in pixels once the banner has loaded
    };
    // The phone is 1920 high with nothing cut out, so a banner of 50 puts the bottom edge at 50 or
    // the top edge at 1920 − 50 = 1870. At the bottom a banner adds to the cut-out: on the notch
    // 63 + 50 = 113.
    const Case cases[] = {
        {"phone", 0, BannerPosition::Bottom, {0, 1920}},
        {"phone", 50, BannerPosition::Bottom, {50, 1920}},
        {"phone", 90, BannerPosition::Bottom, {90, 1920}},
        {"phone", 50, BannerPosition::Top, {0, 1870}},
        {"phone", 90, BannerPosition::Top, {0, 1830}},
        {"notch", 0, BannerPosition::Bottom, {63, 2210}},
        {"notch", 50, BannerPosition::Bottom, {113, 2210}},
        {"notch", 90, BannerPosition::Bottom, {153, 2210}},
        // The notch already keeps the content 130 pixels below the top: room for either banner.
        {"notch", 50, BannerPosition::Top, {63, 2210}},
        {"notch", 90, BannerPosition::Top, {63, 2210}},
        {"tall", 0, BannerPosition::Top, {102, 2391}},
        {"tall", 50, BannerPosition::Bottom, {152, 2391}},
        {"tall", 90, BannerPosition::Bottom, {192, 2391}},
        {"tall", 90, BannerPosition::Top, {102, 2391}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.device << " banner " << c.banner << " " << engine::EnumName(c.position));
        // A fresh game per case: the kit remembers which banners have loaded.
        TearDown();
        // The test runner has called SetUp once already and calls TearDown again at the end, so
        // tearing down first keeps the calls paired.
        SetUp();
        const engine::DeviceProfile* device = engine::DeviceProfiles::Find(c.device);
        ASSERT_NE(device, nullptr);
        engine::DeviceProfiles::Apply(*device);
        // The safe area holds x, y, width and height, so w is the height and the top edge is y +
        // w, which on the notch is 63 + 2147 = 2210.
        const glm::vec2 bare{device->safeArea.y, device->safeArea.y + device->safeArea.w};
        engine::SceneObject* canvas = MakeCanvas();
        canvas->AddComponent<SafeAreaBannerHelper>()->DefaultBannerPosition = c.position;
        Kit().SetBannerHeight({}, c.banner);
        Frames(1);
        EXPECT_EQ(Edges(*canvas), bare);  // no banner has loaded yet
        EXPECT_FLOAT_EQ(Area(*canvas).AnchorMin().x, 0.f);
        EXPECT_FLOAT_EQ(Area(*canvas).AnchorMax().x, 1.f);

        Kit().LoadBanner();
        Frames(1);
        // The edges pass through anchors that are fractions of the screen height, so rounding
        // calls for a small tolerance.
        EXPECT_NEAR(Edges(*canvas).x, c.edges.x, 1e-3f);
        EXPECT_NEAR(Edges(*canvas).y, c.edges.y, 1e-3f);

        Skirmora::SaveManager::currentSave.gotNoAds = true;  // bought: the room goes at once
        Frames(1);
        EXPECT_NEAR(Edges(*canvas).x, bare.x, 1e-3f);
        EXPECT_NEAR(Edges(*canvas).y, bare.y, 1e-3f);
        engine::DestroyImmediate(canvas);
    }
}

TEST_F(SafeAreaTest, ABannerThatLoadedBeforeTheFirstRunStillTakesItsRoom) {
    Kit().SetBannerHeight({}, 90);
    Kit().LoadBanner();
    // No helper exists when the banner loads, so the one added here has to find out about it on
    // its first run.
    engine::SceneObject* canvas = MakeCanvas();
    canvas->AddComponent<SafeAreaBannerHelper>();
    Frames(1);
    EXPECT_NEAR(Edges(*canvas).x, 90.f, 1e-3f);
}

TEST_F(SafeAreaTest, PlacementsAddUpAtTheBottomAndTheLargestOverlapCountsAtTheTop) {
    engine::Display::SetSize(1080, 2340);
    Kit().SetBannerHeight({}, 150);
    Kit().SetBannerHeight("second", 100);
    Kit().SetBannerHeight("top", 150);
    Kit().SetBannerHeight("small-top", 20);
    // This stands for a finished load. The flag is static, so it holds for all helpers at once.
    SafeAreaBannerHelper::bannerLoaded = true;
    auto* helper = MakeCanvas()->AddComponent<SafeAreaBannerHelper>();
    struct Case {
        const char* name;
        glm::vec4 safeArea;
        bool extras;
        std::vector<SafeAreaBannerHelper::ExtraPlacement> placements;
        engine::Rect rect;
    };
    // The rectangles are x, y, width and height. Bottom banners stack: the default 150 and another
    // 100 make 250, which leaves 2340 − 250 = 2090. In the top case the upper edge drops from 2200
    // to 2190 and the default banner still takes 150 below, which leaves 2040.
    const Case cases[] = {
        {"default only", {0, 0, 1080, 2340}, true, {}, {0, 150, 1080, 2190}},
        {"two at the bottom",
         {0, 0, 1080, 2340},
         true,
         {{"second", BannerPosition::Bottom}},
         {0, 250, 1080, 2090}},
        {"extras off", {0, 0, 1080, 2340}, false, {{"second", BannerPosition::Bottom}}, {0, 150, 1080, 2190}},
        {"blank names skipped",
         {0, 0, 1080, 2340},
         true,
         {{"  ", BannerPosition::Bottom}, {"", BannerPosition::Top}},
         {0, 150, 1080, 2190}},
        // Top edge at 2200: a 150 banner overlaps by 10; the 20 one not at all.
        {"top overlap",
         {0, 0, 1080, 2200},
         true,
         {{"top", BannerPosition::Top}, {"small-top", BannerPosition::Top}},
         {0, 150, 1080, 2040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Display::SetSafeArea(c.safeArea);
        helper->EnableExtraPlacementId = c.extras;
        helper->ExtraPlacements = c.placements;
        // ComputeRect is called directly, so no frame has to run between changing the inputs and
        // reading the result.
        EXPECT_EQ(helper->ComputeRect(), c.rect);
    }
}

TEST_F(SafeAreaTest, TheBannerHeightsAreAskedAgainAfterEachRoundOfHelpers) {
    SafeAreaBannerHelper::bannerLoaded = true;
    Kit().SetBannerHeight({}, 50);
    engine::SceneObject* canvases[4];
    // Four helpers are one more than the three that get their turn in the frame traced below, so a
    // full round spans more than one frame.
    for (auto*& c : canvases) {
        c = MakeCanvas();
        c->AddComponent<SafeAreaBannerHelper>();
    }
    Frames(1);
    Kit().SetBannerHeight({}, 90);  // the cached 50 holds until the round ends
    Frames(1);                      // helpers 3, 0, 1 (0 and 1 after the cache was emptied)
    EXPECT_NEAR(Edges(*canvases[3]).x, 50.f, 1e-3f);
    EXPECT_NEAR(Edges(*canvases[0]).x, 90.f, 1e-3f);
    EXPECT_NEAR(Edges(*canvases[2]).x, 50.f, 1e-3f);
    // The turns go on with helpers 2 and 3, the two still at 50, and both now get the new height.
    Frames(1);
    for (auto* c : canvases) EXPECT_NEAR(Edges(*c).x, 90.f, 1e-3f);
}

TEST_F(SafeAreaTest, CanvasHelperInsetsTheBannerAtBothEndsAndFollowsChanges) {
    engine::Display::SetSize(1080, 2340);
    Kit().SetBannerHeight({}, 150);
    int changed = 0;
    CanvasHelper::OnResolutionOrOrientationChanged.Add(engine::DelegateKey::Explicit(this, 0),
                                                       [&] { ++changed; });
    engine::SceneObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasHelper>();
    // Adding the component applies the insets at once, without a frame: 150 at the bottom and 2340
    // − 150 = 2190 at the top, although this test loads no banner.
    EXPECT_NEAR(Edges(*canvas).x, 150.f, 1e-3f);
    EXPECT_NEAR(Edges(*canvas).y, 2190.f, 1e-3f);

    // The banner now comes off inside the safe area: 63 + 150 = 213 at the bottom and 63 + 2147 −
    // 150 = 2060 at the top.
    engine::Display::SetSafeArea({0, 63, 1080, 2147});
    Frames(1);
    EXPECT_NEAR(Edges(*canvas).x, 213.f, 1e-3f);
    EXPECT_NEAR(Edges(*canvas).y, 2060.f, 1e-3f);
    // A new safe area alone is no change of resolution or orientation, so the callback has not
    // run.
    EXPECT_EQ(changed, 0);

    Skirmora::SaveManager::currentSave.gotNoAds = true;
    Frames(1);
    EXPECT_NEAR(Edges(*canvas).x, 63.f, 1e-3f);
    EXPECT_NEAR(Edges(*canvas).y, 2210.f, 1e-3f);

    engine::Display::SetSize(2340, 1080);  // turned
    Frames(1);
    // Resolution and orientation both change here, and the test leaves open whether that gives one
    // call or more.
    EXPECT_GE(changed, 1);
}

TEST_F(SafeAreaTest, APageTakesTheSizeOfItsCanvasSafeArea) {
    engine::DeviceProfiles::Apply(*engine::DeviceProfiles::Find("notch"));
    engine::SceneObject* canvas = MakeCanvas();
    canvas->AddComponent<SafeAreaBannerHelper>();
    // The page's direct parent is a plain object, so the size has to come from the SafeArea
    // further up and not from that parent.
    auto* scroll = engine::CreateObject("Pages", &canvas->transform().Find("SafeArea")->sceneObject());
    auto* page = engine::CreateObject("Page", scroll);
    page->AddComponent<Quorvel::ScaleToScreenSize>();
    Frames(1);
    EXPECT_EQ(engine::RectTransform::Of(*page).SizeDelta(), glm::vec2(1080.f, 2147.f));

    auto* orphan = engine::CreateObject("Orphan")->AddComponent<Quorvel::ScaleToScreenSize>();
    Frames(1);
    // With no canvas above it the object is left at 100 by 100, and the problem is logged once.
    EXPECT_EQ(engine::RectTransform::Of(orphan->sceneObject()).SizeDelta(), glm::vec2(100.f));
    EXPECT_EQ(CountLogged("Orphan: ScaleToScreenSize needs a canvas above it with a \"SafeArea\" child"), 1);
}

}  // namespace
