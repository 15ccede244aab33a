/*
 * Sets the camera's orthographic size by linear interpolation; sizes 5 to 10 at progress 0.5 give
 * 7.5.
 */
#include "game/kit/CameraSizeTweener.h"

#include <algorithm>

void CameraSizeTweener::InterpolateTween(const FloatTweenData& tween, float progress) {
    if (!m_Camera) m_Camera = GetComponentInChildren<engine::Camera>(true);
    engine::Camera* target = m_Camera.Get();
    if (!target) return;
    const float p = std::clamp(progress, 0.f, 1.f);
    target->orthographicSize = tween.origin + (tween.target - tween.origin) * p;
}
