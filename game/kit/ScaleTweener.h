#pragma once
#include "game/kit/TransformTweener.h"

// Scales a UI rectangle's transform, or else the transform.
class ScaleTweener : public TransformTweener {
public:
    static void Describe(engine::Fields<ScaleTweener>& f) { TransformTweener::Describe(f); }

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};
