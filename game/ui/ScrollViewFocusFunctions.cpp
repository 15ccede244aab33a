/*
 * Works out the normalized position that centres a point or an item of the content in the
 * viewport, and applies it at once or over several frames. The item overload reduces the item to a
 * point and passes it to the point overload, which alone deals with scale, clamping and axes that
 * do not scroll. The routine versions fix their target when called, so content that moves later
 * does not change where the view ends up.
 */
#include "game/ui/ScrollViewFocusFunctions.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Skirmora {

glm::vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                                   glm::vec2 focusPoint) {
    glm::vec2 position = scrollView.NormalizedPosition();
    const engine::RectTransform* content = scrollView.Content();
    if (!content) return position;
    const glm::vec2 scale = glm::vec2(content->transform().LocalScale());
    const glm::vec2 contentSize = content->Size() * scale;
    const engine::RectTransform* parent = content->ParentRect();
    // With no parent rect the viewport counts as size 0, and the result is simply the point's
    // share of the content's length.
    const glm::vec2 viewportSize = parent ? parent->Size() : glm::vec2(0.f);
    focusPoint *= scale;
    const bool axisOn[2] = {scrollView.Horizontal(), scrollView.Vertical()};
    for (int i = 0; i < 2; ++i) {
        // Content no larger than the viewport is skipped, which also keeps the divisor below above
        // zero.
        if (!axisOn[i] || !(contentSize[i] > viewportSize[i])) continue;
        // For content 1000 and viewport 200, a point at 500 gives (500 - 100) / 800 = 0.5; a point
        // at 50 gives a negative value and is clamped to 0, since the view cannot scroll past its
        // edge.
        position[i] = std::clamp(
            (focusPoint[i] - viewportSize[i] * 0.5f) / (contentSize[i] - viewportSize[i]), 0.f, 1.f);
    }
    return position;
}

glm::vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                                   const engine::RectTransform& item) {
    const engine::RectTransform* content = scrollView.Content();
    if (!content) return scrollView.NormalizedPosition();
    item.Refresh();
    const glm::vec2 centre = item.Rect().Center();
    const glm::vec3 world = item.transform().TransformPoint(glm::vec3(centre, 0.f));
    const glm::vec2 local = glm::vec2(content->transform().InverseTransformPoint(world));
    // The local point is measured from the content's pivot, and the other overload expects the
    // lower-left corner: at size 1000 and pivot 0.5, -100 becomes 400. Scale is left to that
    // overload.
    return CalculateFocusedScrollPosition(scrollView, local + content->Size() * content->Pivot());
}

void ScrollViewFocusFunctions::FocusAtPoint(engine::ScrollRect& scrollView, glm::vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(engine::ScrollRect& scrollView,
                                           const engine::RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

engine::Routine ScrollViewFocusFunctions::FocusAtPointRoutine(engine::ScrollRect& scrollView,
                                                              glm::vec2 focusPoint, float speed) {
    return LerpToScrollPositionRoutine(engine::Ref<engine::ScrollRect>(&scrollView),
                                       CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

engine::Routine ScrollViewFocusFunctions::FocusOnItemRoutine(engine::ScrollRect& scrollView,
                                                             const engine::RectTransform& item, float speed) {
    return LerpToScrollPositionRoutine(engine::Ref<engine::ScrollRect>(&scrollView),
                                       CalculateFocusedScrollPosition(scrollView, item), speed);
}

engine::Routine ScrollViewFocusFunctions::LerpToScrollPositionRoutine(
    engine::Ref<engine::ScrollRect> scrollView, glm::vec2 targetNormalizedPos, float speed) {
    if (!scrollView) co_return;
    const glm::vec2 initial = scrollView->NormalizedPosition();
    float t = 0.f;
    while (t < 1.f) {
        // Tested again after every wait, because the view may be gone by the next frame.
        if (!scrollView) co_return;
        // Fast at first, then slowing: t = 0.5 is already 0.75 of the way.
        const float eased = 1.f - (1.f - t) * (1.f - t);
        scrollView->SetNormalizedPosition(initial + (targetNormalizedPos - initial) * eased);
        co_await engine::NextFrame{};
        // speed must be positive or the loop does not end; a speed of 2 takes about half a second.
        t += speed * engine::Time::UnscaledDeltaTime();
    }
    // t passes 1 without a last step at the target, so the exact position is written here.
    if (scrollView) scrollView->SetNormalizedPosition(targetNormalizedPos);
}

}  // namespace Skirmora
