#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Brightens, dims and tints a light.
class LightTweener : public Tweener<LightTweenData> {
public:
    engine::Ref<engine::Light> m_Light;  // found on the object or below it when first needed

    static void Describe(engine::Fields<LightTweener>& f) {
        Tweener<LightTweenData>::Describe(f);
        f.Add("m_Light", &LightTweener::m_Light);
    }

protected:
    void InterpolateTween(const LightTweenData& tween, float progress) override;
};
