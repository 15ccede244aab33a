/*
 * Writes the lerpValue just computed by the base class as the target's local scale.
 */
#include "game/kit/ScaleTweener.h"

void ScaleTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    engine::RectTransform* rect = TargetRect();
    (rect ? rect->transform() : TargetTransform()).SetLocalScale(lerpValue);
}
