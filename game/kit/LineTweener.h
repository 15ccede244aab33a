#pragma once
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Thickens or thins a line by its width multiplier.
class LineTweener : public Tweener<FloatTweenData> {
public:
    engine::Ref<engine::LineRenderer> m_LineRenderer;  // found on the object or below it when first needed

    static void Describe(engine::Fields<LineTweener>& f) {
        Tweener<FloatTweenData>::Describe(f);
        f.Add("m_LineRenderer", &LineTweener::m_LineRenderer);
    }

protected:
    void InterpolateTween(const FloatTweenData& tween, float progress) override;
};
