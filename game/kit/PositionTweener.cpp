/*
 * Lets the base compute lerpValue, then writes it to the first target that applies: rectangle,
 * world position or local position.
 */
#include "game/kit/PositionTweener.h"

void PositionTweener::SetPositions(glm::vec3 origin, glm::vec3 target) {
    // Creates the first entry if there is none; later entries keep their values.
    if (tweenDatas.empty()) tweenDatas.emplace_back();
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void PositionTweener::InterpolateTween(const TransformTweenData& tween, float progress) {
    TransformTweener::InterpolateTween(tween, progress);
    if (engine::RectTransform* rect = TargetRect()) {
        rect->SetAnchoredPosition({lerpValue.x, lerpValue.y});
    } else if (inWorldSpace) {
        TargetTransform().SetPosition(lerpValue);
    } else {
        TargetTransform().SetLocalPosition(lerpValue);
    }
}
