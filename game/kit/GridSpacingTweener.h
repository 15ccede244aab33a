#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Widens or narrows a grid layout's cell spacing (x, y of the entries).
class GridSpacingTweener : public Tweener<TransformTweenData> {
public:
    engine::Ref<engine::GridLayoutGroup> m_Grid;  // found on the object or below it when first needed

    static void Describe(engine::Fields<GridSpacingTweener>& f) {
        Tweener<TransformTweenData>::Describe(f);
        f.Add("m_Grid", &GridSpacingTweener::m_Grid);
    }

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
};
