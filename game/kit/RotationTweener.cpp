/*
 * Applies the base class's lerpValue as Euler angles. Each angle is blended as a plain number, so
 * 350 to 10 passes through 180 halfway.
 */
#include "game/kit/RotationTweener.h"

void RotationTweener::SetRotations(glm::vec3 origin, glm::vec3 target) {
    if (tweenDatas.empty()) tweenDatas.emplace_back();
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void RotationTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    engine::RectTransform* rect = TargetRect();
    (rect ? rect->transform() : TargetTransform()).SetLocalEulerAngles(lerpValue);
}
