#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Skirmora {

// Scrolls a scroll view so that a point or an item of its content sits in the middle of the
// viewport, at once or eased over time. Axes that cannot scroll keep their position.
class ScrollViewFocusFunctions {
public:
    // focusPoint in the content's local units, from its lower-left corner.
    static glm::vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                    glm::vec2 focusPoint);
    static glm::vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                    const engine::RectTransform& item);
    static void FocusAtPoint(engine::ScrollRect& scrollView, glm::vec2 focusPoint);
    static void FocusOnItem(engine::ScrollRect& scrollView, const engine::RectTransform& item);
    // Routines for the caller to start: the target is taken at once, and the view eases out to it
    // on real time, speed being the reciprocal of the duration.
    static engine::Routine FocusAtPointRoutine(engine::ScrollRect& scrollView, glm::vec2 focusPoint,
                                               float speed);
    static engine::Routine FocusOnItemRoutine(engine::ScrollRect& scrollView,
                                              const engine::RectTransform& item, float speed);

private:
    static engine::Routine LerpToScrollPositionRoutine(engine::Ref<engine::ScrollRect> scrollView,
                                                       glm::vec2 targetNormalizedPos, float speed);
};

}  // namespace Skirmora
