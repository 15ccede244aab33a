#pragma once
#include "game/kit/TransformTweener.h"

// Moves a UI rectangle's anchored position (x, y of the entries), or else its object's world
// position (inWorldSpace) or local position.
class PositionTweener : public TransformTweener {
public:
    bool inWorldSpace = false;

    // The first entry's origin and target.
    void SetPositions(glm::vec3 origin, glm::vec3 target);

    static void Describe(engine::Fields<PositionTweener>& f) {
        TransformTweener::Describe(f);
        f.Add("inWorldSpace", &PositionTweener::inWorldSpace);
    }

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};
