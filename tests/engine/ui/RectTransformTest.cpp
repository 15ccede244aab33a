/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle and a transform
 * position, and how a root canvas scales them to screen pixels. The earlier tests compare against
 * sums worked by hand; several later ones change a parent, the canvas, the screen or the tree
 * between two reads of one rectangle, so an answer kept too long fails. Tables of cases start from
 * a new Host for each row, while tables of steps share one scene and build on each other, so the
 * order of steps matters.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/services/Display.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::RectTransform;

namespace {

// Allows 1e-3 of rounding on each axis. A failure is reported at the lines in here, so the text in
// what is the means of telling which case it came from.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

// A 400 × 200 parent centred at the origin of its own space.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectAndThePlace) {
    // Size is the parent's size times the anchor span, plus sizeDelta; the rect starts at minus
    // pivot times size; localPosition is the anchor point plus anchored. In the top left case the
    // anchor is at (-200, 100), so (10, -10) leads to (-190, 90), and pivot (0, 1) with a height
    // of 30 puts the lower edge at -30.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        engine::Rect rect;
        glm::vec2 localPosition;
    };
    // A negative sizeDelta acts as a margin: 400 - 20 = 380 and 200 - 20 = 180, starting at (-190,
    // -90) for a centre pivot. With stretched anchors the pivot picks the anchor point between
    // them, so pivot (0, 0) moves the position to the parent's bottom left corner, (-200, -100),
    // though the area covered is still the whole parent.
    const Case cases[] = {
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {0, -30, 50, 30}, {-190, 90}},
        {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {-40, 0, 40, 40}, {195, -95}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 12},
         {0, 60},
         {-200, -30, 400, 60},
         {0, 12}},
        {"stretched, pivot at a corner",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 400, 200},
         {-200, -100}},
    };
    for (const Case& c : cases) {
        engine::Host host;
        auto* parent = engine::CreateObject("Parent");
        RectTransform::Of(*parent).SetSizeDelta({400, 200});
        auto* child = engine::CreateObject("Child", parent);
        auto& rt = RectTransform::Of(*child);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        // The rect is relative to the child's own pivot and so does not show the anchored offset;
        // the position check below covers that part.
        EXPECT_EQ(rt.Rect(), c.rect) << c.name;
        ExpectVec(glm::vec2(child->transform().LocalPosition()), c.localPosition, c.name);
    }
}

TEST(RectTransform, ParentResizeKeepsTheAnchoredPosition) {
    engine::Host host;
    auto* parent = engine::CreateObject("Parent");
    RectTransform::Of(*parent).SetSizeDelta({400, 200});
    auto* child = engine::CreateObject("Child", parent);
    auto& rt = RectTransform::Of(*child);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetAnchoredPosition({-10, -10});
    // The parent's top right corner moves from (200, 100) to (300, 150). The offset is measured
    // from that corner and stays (-10, -10), so the local position has to become (290, 140).
    RectTransform::Of(*parent).SetSizeDelta({600, 300});
    ExpectVec(rt.AnchoredPosition(), {-10, -10}, "anchored");
    // The next check reads the Transform and not the RectTransform, so the new place is worked out
    // explicitly first.
    rt.Refresh();
    ExpectVec(glm::vec2(child->transform().LocalPosition()), {290, 140}, "follows the corner");
}

TEST(RectTransform, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    engine::Host host;
    auto* parent = engine::CreateObject("Parent");
    RectTransform::Of(*parent).SetSizeDelta({400, 200});
    auto* child = engine::CreateObject("Child", parent);
    auto& rt = RectTransform::Of(*child);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({50, 50});
    // Local (-150, -50) is anchored (50, 50) from the bottom left corner at (-200, -100).
    child->transform().SetLocalPosition({-100, -80, 0});
    // The parent's corner is at (-200, -100), so local (-100, -80) is (100, 20) from it, which
    // replaces the (50, 50) set earlier.
    ExpectVec(rt.AnchoredPosition(), {100, 20}, "taken from the transform");

    // Re-parenting with the world position kept keeps it where it is on screen.
    auto* other = engine::CreateObject("Other");
    RectTransform::Of(*other).SetSizeDelta({100, 100});
    other->transform().SetLocalPosition({30, 0, 0});
    // A copy taken before the parent changes, to compare with afterwards.
    glm::vec3 world = child->transform().Position();
    child->transform().SetParent(&other->transform(), true);
    EXPECT_NEAR(child->transform().Position().x, world.x, 1e-3f);
    // The child's world point (-100, -80) is (-130, -80) as seen from the new parent at (30, 0).
    // That parent is 100 × 100 with its bottom left corner at (-50, -50), hence (-80, -30).
    ExpectVec(rt.AnchoredPosition(), {-130 + 50, -80 + 50}, "anchored in the new parent");
}

TEST(RectTransform, CanvasScalesFromTheReferenceResolution) {
    // The scale is (width / 1080)^(1 - match) × (height / 1920)^match, so 0 follows the width and
    // 1 the height. In between the ratios blend as powers: 1080 × 960 at 0.5 gives sqrt(1 × 0.5) =
    // 0.7071, where a plain average would give 0.75.
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.f, 1.f},          {540, 960, 0.f, 0.5f},  {540, 960, 1.f, 0.5f},
        {1080, 960, 0.f, 1.f},           {1080, 960, 1.f, 0.5f}, {1080, 960, 0.5f, 0.70710678f},
        {2160, 1920, 0.5f, 1.41421356f},
    };
    for (const Case& c : cases) {
        engine::Host host;
        engine::Display::SetSize(c.width, c.height);
        auto* canvasObject = uitest::MakeCanvas();
        auto* canvas = canvasObject->GetComponent<engine::Canvas>();
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
        // Size is in canvas units, so times the scale it must give back the screen's pixels on
        // both axes. At 1080 × 960 with match 1 the canvas is 2160 × 1920 units.
        glm::vec2 size = canvas->Size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(canvas->PixelSize().x, static_cast<float>(c.width), 1e-2f);
    }
}

// A root canvas is fitted once and kept: whatever changes the fit makes it fit again.
TEST(RectTransform, RootCanvasFitsAgainAfterEachChange) {
    engine::Host host;
    engine::Display::SetSize(1080, 1920);
    // The canvas sits under a plain object so that changes to an ancestor's transform can be tried
    // as well as changes to its own.
    auto* holder = engine::CreateObject("Holder");
    auto* canvasObject = engine::CreateObject("Canvas", holder);
    canvasObject->AddComponent<engine::Canvas>();
    auto& canvasRect = RectTransform::Of(*canvasObject);
    auto* box = uitest::MakeBox("Box", canvasObject, {100.f, 0.f}, {50.f, 50.f});
    // Corners 0 and 2 are opposite, so their mean is the centre. Each call reads the corners anew.
    const auto boxCentre = [&] {
        const auto c = RectTransform::Of(*box).ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    };
    ExpectVec(boxCentre(), {640.f, 960.f}, "first fit");
    ExpectVec(boxCentre(), {640.f, 960.f}, "kept");
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec2 centre;
    };
    // No step is undone. The resize halves the scale, which puts the centre at 270 + 100 × 0.5 =
    // 320 across and 480 up. The later steps try to move, scale or resize the canvas, and the fit
    // to the screen has to win, so the expected centre stays the same.
    const Step steps[] = {
        {"screen resized", [] { engine::Display::SetSize(540, 960); }, {320.f, 480.f}},
        {"canvas moved by hand",
         [&] {
             canvasObject->transform().SetPosition({0.f, 0.f, 0.f});
         },
         {320.f, 480.f}},
        {"holder scaled",
         [&] {
             holder->transform().SetLocalScale({2.f, 2.f, 1.f});
         },
         {320.f, 480.f}},
        {"holder moved",
         [&] {
             holder->transform().SetPosition({7.f, 9.f, 0.f});
         },
         {320.f, 480.f}},
        {"canvas rectangle written",
         [&] {
             canvasRect.SetSizeDelta({10.f, 10.f});
         },
         {320.f, 480.f}},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectVec(boxCentre(), step.centre, step.what);
        // 540 × 960 pixels at scale 0.5 are still 1080 × 1920 units, so the size delta of (10, 10)
        // written in the last step must not show either.
        ExpectVec(canvasRect.Size(), {1080.f, 1920.f}, step.what);
    }
}

TEST(RectTransform, ScreenPointsMapThroughTheCanvasScale) {
    engine::Host host;
    engine::Display::SetSize(540, 960);  // half the reference: one canvas unit is half a pixel
    auto* canvas = uitest::MakeCanvas();
    auto* box = uitest::MakeBox("Box", canvas, {100, 0}, {200, 100});
    auto& rt = *box->GetComponent<RectTransform>();

    // The box's centre sits 100 units (50 pixels) right of the screen centre (270, 480).
    auto local = rt.ScreenPointToLocalPointInRectangle({320 + 25, 480 + 10});
    // ASSERT, because the result is dereferenced next. The offsets of 25 and 10 pixels divided by
    // the scale of 0.5 give (50, 20) units from the box's centre.
    ASSERT_TRUE(local);
    ExpectVec(*local, {50, 20}, "local point");
    // 200 units are 100 pixels, so the box reaches 50 pixels to each side of 320: 49 is inside and
    // 51 outside.
    EXPECT_TRUE(rt.RectangleContainsScreenPoint({320 + 49, 480}));
    EXPECT_FALSE(rt.RectangleContainsScreenPoint({320 + 51, 480}));

    // The corners run bottom left, top left, top right, bottom right. Half the box is 50 × 25
    // pixels, taken from and added to the centre (320, 480).
    auto corners = rt.ScreenCorners();
    ExpectVec(corners[0], {270, 455}, "bottom left");
    ExpectVec(corners[2], {370, 505}, "top right");

    // A top-left anchored rectangle stays in the top-left corner of any screen.
    auto* corner = engine::CreateObject("Corner", canvas);
    auto& crt = RectTransform::Of(*corner);
    crt.SetAnchors({0, 1}, {0, 1});
    crt.SetPivot({0, 1});
    crt.SetSizeDelta({100, 100});
    // Screen y grows upwards, so the top edge is at 960, and 100 units down and right are 50
    // pixels, which ends at (50, 910).
    ExpectVec(crt.ScreenCorners()[1], {0, 960}, "top left of the screen");
    ExpectVec(crt.ScreenCorners()[3], {50, 910}, "bottom right");
}

// The parent rectangle and the root canvas are kept between reads: each change of the tree that
// alters them is seen at the next read.
TEST(RectTransform, ParentAndRootCanvasFollowTheTree) {
    engine::Host host;
    auto* canvas = uitest::MakeCanvas();
    auto* panel = uitest::MakeBox("Panel", canvas, {0, 0}, {200, 100}, false);
    auto* child = uitest::MakeBox("Child", panel, {0, 0}, {10, 10}, false);
    auto& rt = RectTransform::Of(*child);
    auto& panelRect = RectTransform::Of(*panel);
    EXPECT_EQ(rt.ParentRect(), &panelRect);
    EXPECT_EQ(rt.RootCanvas(), canvas->GetComponent<engine::Canvas>());

    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the objects as
        // arguments. Their auto parameters make the types dependent, which is why the member calls
        // need the word template.
        void (*change)(engine::SceneObject& root, engine::SceneObject& box, engine::SceneObject& leaf);
        bool parentIsPanel;
        bool panelIsRoot;  // the panel is a root canvas of its own
    };
    // The order counts: the third step needs the child back under the panel, and the fourth
    // destroys the canvas that the third added.
    const Step steps[] = {
        {"moved out of the panel",
         [](auto& root, auto&, auto& leaf) { leaf.transform().SetParent(&root.transform()); }, false, false},
        {"moved back", [](auto&, auto& box, auto& leaf) { leaf.transform().SetParent(&box.transform()); },
         true, false},
        {"panel taken out of the canvas and given one",
         [](auto&, auto& box, auto&) {
             box.transform().SetParent(nullptr);
             box.template AddComponent<engine::Canvas>();
         },
         true, true},
        {"panel's canvas destroyed",
         [](auto&, auto& box, auto&) {
             engine::DestroyImmediate(box.template GetComponent<engine::Canvas>());
         },
         true, false},
    };
    for (const Step& s : steps) {
        s.change(*canvas, *panel, *child);
        EXPECT_EQ(rt.ParentRect() == &panelRect, s.parentIsPanel) << s.name;
        // A root canvas takes the screen's size; a plain rectangle keeps its own.
        panelRect.SetSizeDelta({200, 100});
        // The size differs from the (200, 100) just written only if the panel is fitted to the
        // screen, so this detects a root canvas without knowing the screen's size.
        EXPECT_EQ(panelRect.Size() != glm::vec2(200, 100), s.panelIsRoot) << s.name;
    }
}

// Reads keep their answer while nothing above changes: every change above, through a setter, the
// transform, the screen or the tree, shows at the next read of a rectangle read just before.
TEST(RectTransform, KeptReadsFollowEachChangeAbove) {
    engine::Host host;
    engine::Display::SetSize(1080, 1920);
    auto* canvas = uitest::MakeCanvas();
    // Anchored to opposite corners, so the size is the parent's plus sizeDelta and a resize
    // further up passes down to the leaf.
    const auto stretched = [](engine::SceneObject* parent, const char* name, glm::vec2 sizeDelta) {
        auto* o = engine::CreateObject(name, parent);
        auto& rt = RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta(sizeDelta);
        return o;
    };
    auto* a = stretched(canvas, "A", {-80, -120});  // 1000 x 1800
    auto* b = stretched(a, "B", {-100, -200});      // 900 x 1600
    auto* c = stretched(b, "C", {0, 0});
    auto& leaf = RectTransform::Of(*c);
    leaf.SetAnchors({0, 0}, {0.5f, 1});  // half its parent's width, its anchor point a quarter in

    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec2 size;
        float localX;
        glm::vec2 anchored;
    };
    // C is half as wide as B: 900 / 2 = 450, centred at -450 + 225 = -225. Taking 200 more off A
    // leaves B 700 and C 350 wide. The lower screen leaves 960 - 120 - 200 = 640 of height.
    // Directly under A, 800 × 840, C is 400 wide. A over half the canvas is 540 - 280 = 260 wide,
    // so C is 130 at -65, and moving it to -55 gives an anchored x of 10.
    const Step steps[] = {
        {"first read", [] {}, {450, 1600}, -225, {0, 0}},
        {"grandparent resized",
         [&] {
             RectTransform::Of(*a).SetSizeDelta({-280, -120});
         },
         {350, 1600},
         -175,
         {0, 0}},
        {"screen resized", [] { engine::Display::SetSize(1080, 960); }, {350, 640}, -175, {0, 0}},
        {"parent moved by hand",
         [&] {
             b->transform().SetLocalPosition({5, 7, 0});
         },
         {350, 640},
         -175,
         {0, 0}},
        {"moved under the grandparent",
         [&] { c->transform().SetParent(&a->transform(), false); },
         {400, 840},
         -200,
         {0, 0}},
        {"grandparent's anchors",
         [&] {
             RectTransform::Of(*a).SetAnchors({0, 0}, {0.5f, 1});
         },
         {130, 840},
         -65,
         {0, 0}},
        {"moved by hand",
         [&] {
             c->transform().SetLocalPosition({-55, 0, 0});
         },
         {130, 840},
         -55,
         {10, 0}},
    };
    for (const Step& s : steps) {
        s.change();
        ExpectVec(leaf.Size(), s.size, s.what);
        ExpectVec(leaf.Rect().Size(), s.size, s.what);
        ExpectVec(leaf.AnchoredPosition(), s.anchored, s.what);
        // Read from the transform after the rectangle reads of the same step, to check that the
        // transform has followed too.
        EXPECT_NEAR(c->transform().LocalPosition().x, s.localX, 1e-3f) << s.what;
        ExpectVec(leaf.Size(), s.size, s.what);  // read again, kept
    }
}
