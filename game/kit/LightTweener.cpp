/*
 * Blends a light's intensity and color between a tween's origin and target; progress is clamped,
 * so nothing overshoots, and without a light it does nothing.
 */
#include "game/kit/LightTweener.h"

#include <algorithm>

void LightTweener::InterpolateTween(const LightTweenData& tween, float progress) {
    if (!m_Light) m_Light = GetComponentInChildren<engine::Light>(true);
    engine::Light* target = m_Light.Get();
    if (!target) return;
    const float p = std::clamp(progress, 0.f, 1.f);
    target->intensity = tween.originIntensity + (tween.targetIntensity - tween.originIntensity) * p;
    target->color = engine::Color::Lerp(tween.originColor, tween.targetColor, p);
}
