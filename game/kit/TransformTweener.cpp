/*
 * Computes the blended vector in lerpValue and finds what to apply it to; derived tweeners call
 * this InterpolateTween first and then write the value.
 */
#include "game/kit/TransformTweener.h"

#include <algorithm>

void TransformTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    const float p = std::clamp(progress, 0.f, 1.f);
    lerpValue = tween.origin + (tween.target - tween.origin) * p;
}

engine::RectTransform* TransformTweener::TargetRect() const {
    // An assigned rectangle wins; otherwise the search below runs again on every call.
    if (engine::RectTransform* r = m_RectTransform.Get()) return r;
    return GetComponentInChildren<engine::RectTransform>(true);
}

engine::Transform& TransformTweener::TargetTransform() const {
    if (engine::SceneObject* o = m_Transform.Get()) return o->transform();
    return transform();
}
