/*
 * Sets a line's width multiplier between origin and target: from 1 to 3, progress 0.25 gives 1.5
 * and progress 2 gives 3.
 */
#include "game/kit/LineTweener.h"

#include <algorithm>

void LineTweener::InterpolateTween(const FloatTweenData& tween, float progress) {
    if (!m_LineRenderer) m_LineRenderer = GetComponentInChildren<engine::LineRenderer>(true);
    engine::LineRenderer* target = m_LineRenderer.Get();
    if (!target) return;
    const float p = std::clamp(progress, 0.f, 1.f);
    target->widthMultiplier = tween.origin + (tween.target - tween.origin) * p;
}
