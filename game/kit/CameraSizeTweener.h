#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Zooms an orthographic camera by its size.
class CameraSizeTweener : public Tweener<FloatTweenData> {
public:
    engine::Ref<engine::Camera> m_Camera;  // found on the object or below it when first needed

    static void Describe(engine::Fields<CameraSizeTweener>& f) {
        Tweener<FloatTweenData>::Describe(f);
        f.Add("m_Camera", &CameraSizeTweener::m_Camera);
    }

protected:
    void InterpolateTween(const FloatTweenData& tween, float progress) override;
};
