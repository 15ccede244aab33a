#pragma once
#include "game/kit/TransformTweener.h"

// Turns the local Euler angles (degrees) of a UI rectangle's transform, or else of the transform.
class RotationTweener : public TransformTweener {
public:
    // The first entry's origin and target.
    void SetRotations(glm::vec3 origin, glm::vec3 target);

    static void Describe(engine::Fields<RotationTweener>& f) { TransformTweener::Describe(f); }

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};
