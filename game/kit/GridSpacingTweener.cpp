/*
 * Interpolates a grid's cell spacing from the x and y of the entry; progress is clamped, so a
 * value of 1.2 still ends exactly on the target.
 */
#include "game/kit/GridSpacingTweener.h"

#include <algorithm>

void GridSpacingTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    if (!m_Grid) m_Grid = GetComponentInChildren<engine::GridLayoutGroup>(true);
    engine::GridLayoutGroup* target = m_Grid.Get();
    if (!target) return;
    const float p = std::clamp(progress, 0.f, 1.f);
    const glm::vec2 from{tween.origin.x, tween.origin.y}, to{tween.target.x, tween.target.y};
    target->SetSpacing(from + (to - from) * p);
}
