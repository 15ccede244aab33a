/*
 * Tests the arithmetic that scrolls a list so that a given point or item sits in the middle of the
 * view, and the calls that apply it at once or over time. The first test checks the pure
 * calculation against a table of points and content scales. The second moves the real scroll rect,
 * first by jumping to an item and back, then through a routine advanced frame by frame.
 */
#include "game/ui/ScrollViewFocusFunctions.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameTestHost.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Skirmora::ScrollViewFocusFunctions;

// A 1000 × 400 viewport over a 3000 × 400 content row anchored at its left edge.
class ScrollViewFocusTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* canvas = uitest::MakeCanvas();
        auto* view = uitest::MakeBox("View", canvas, {0, 0}, {1000, 400});
        auto* contentObject = uitest::MakeBox("Content", view, {0, 0}, {3000, 400}, false);
        content = &engine::RectTransform::Of(*contentObject);
        // Left-edge anchors and pivot put x = 0 at the content's left end, so a focus point is
        // simply a distance along the row.
        content->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        content->SetPivot({0.f, 0.5f});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        Frames(1);
    }
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewFocusTest, CentresTheFocusPointClampedAndKeepsAxesThatCannotScroll) {
    struct Case {
        glm::vec2 point;
        float scale;
        float x;
    };
    // x = (point · scale − 500) / (3000 · scale − 1000), clamped.
    const Case cases[] = {{{1500, 0}, 1.f, 0.5f}, {{500, 0}, 1.f, 0.f},   {{200, 0}, 1.f, 0.f},
                          {{2500, 0}, 1.f, 1.f},  {{2900, 0}, 1.f, 1.f},  {{1000, 0}, 0.5f, 0.f},
                          {{2000, 0}, 0.5f, 1.f}, {{1500, 0}, 0.5f, 0.5f}};
    // Point 1500 at scale 1 gives (1500 − 500) / (3000 − 1000) = 0.5. Point 200 gives −0.15, which
    // is clamped to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " at scale " << c.scale);
        content->transform().SetLocalScale(glm::vec3(c.scale, c.scale, 1.f));
        // 0.3 matches none of the expected x values, so a call that merely returned the present
        // position would fail.
        scroll->SetNormalizedPosition({0.3f, 0.3f});
        const glm::vec2 before = scroll->NormalizedPosition();
        const glm::vec2 p = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, c.point);
        EXPECT_NEAR(p.x, c.x, 1e-5f);
        EXPECT_EQ(p.y, before.y);  // the content is no taller than the viewport
    }
}

TEST_F(ScrollViewFocusTest, FocusesOnAnItemAtOnceOrEasedOutOverTime) {
    auto* itemObject = uitest::MakeBox("Page3", &content->sceneObject(), {0, 0}, {1000, 400}, false);
    auto& item = engine::RectTransform::Of(*itemObject);
    item.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    item.SetAnchoredPosition({2500, 0});  // centred on the last viewport-wide page
    ScrollViewFocusFunctions::FocusOnItem(*scroll, item);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.f, 1e-5f);

    ScrollViewFocusFunctions::FocusAtPoint(*scroll, {500, 0});
    ASSERT_NEAR(scroll->HorizontalNormalizedPosition(), 0.f, 1e-5f);
    engine::Time::SetTimeScale(0.f);  // real time
    // The 3 is a rate per second, so the move lasts 1/3 s or 20 frames. After 18 frames t = 0.9
    // and the position is 1 − 0.1² = 0.99.
    scroll->StartRoutine(ScrollViewFocusFunctions::FocusOnItemRoutine(*scroll, item, 3.f));
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.f, 1e-5f);  // t = 0
    Frames(10);  // t = 0.5: 1 − (1 − 0.5)² of the way
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.75f, 1e-4f);
    Frames(8);  // t = 0.9
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.99f, 1e-4f);
    Frames(4);  // past 1/3 s
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.f);
}

}  // namespace
