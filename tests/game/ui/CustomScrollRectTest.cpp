/*
 * Runs one scripted drag against a plain engine scroll view and the custom one, both set up the
 * same way through the base class pointer, so the plain round proves that the input really reaches
 * the view.
 */
#include "game/ui/CustomScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestHost.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class CustomScrollRectTest : public gametest::GameTest {};

// The same drag moves a plain scroll view's content and leaves the custom one's alone, which
// code still scrolls.
TEST_F(CustomScrollRectTest, IgnoresDragsButFollowsCode) {
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "custom" : "plain");
        auto* view = uitest::MakeBox("View", uitest::MakeCanvas(), {0, 0}, {400, 400});
        auto& content = engine::RectTransform::Of(*engine::CreateObject("Content", view));
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1200});
        engine::ScrollRect* scroll = custom ? view->AddComponent<Quorvel::CustomScrollRect>()
                                            : view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(&content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        const glm::vec2 centre{540, 960};
        uitest::Press(host(), centre);
        uitest::MoveTo(host(), centre + glm::vec2(0, 20));
        uitest::MoveTo(host(), centre + glm::vec2(0, 320));
        uitest::Release(host(), centre + glm::vec2(0, 320));
        // The first 20 pixels only start the drag and are not counted, so a pull of 320 moves the
        // plain content by 300.
        EXPECT_EQ(content.AnchoredPosition(), custom ? glm::vec2(0, 0) : glm::vec2(0, 300));
        scroll->SetVerticalNormalizedPosition(0.5f);
        // The content is 1200 tall in a view of 400, which leaves 800 to scroll, and half of that
        // is 400.
        EXPECT_NEAR(content.AnchoredPosition().y, 400.f, 1e-3f);
        // The view's parent is the canvas; removing it at once keeps this view from taking the
        // next round's press at the same point.
        engine::DestroyImmediate(&view->transform().Parent()->sceneObject());
    }
}

}  // namespace
