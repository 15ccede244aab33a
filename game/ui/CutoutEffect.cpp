/*
 * Plays the transition as two chained size tweens. StartCutout stores the callbacks and the hold
 * time, then Close shrinks the image to nothing and, on completion, calls Open, which waits out
 * the hold and grows it back. Start has to run before Open, because it records the size that Open
 * grows to.
 */
#include "game/ui/CutoutEffect.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Skirmora {

void CutoutEffect::Start() {
    if (imgCutout) imgCutout->sceneObject().SetActive(false);
    startImgCutoutSize = imgCutoutSize;
}

void CutoutEffect::StartCutout(float stayClosedDuration, std::function<void()> OnCloseCompleteAction,
                               std::function<void()> OnOpenCompleteAction) {
    currentStayClosedDuration = stayClosedDuration;
    OnCloseComplete = std::move(OnCloseCompleteAction);
    OnOpenComplete = std::move(OnOpenCompleteAction);
    // Without an image no tween starts, so neither callback is called.
    if (!imgCutout) return;
    imgCutout->sceneObject().SetActive(true);
    engine::RectTransform::Of(imgCutout->sceneObject()).SetSizeDelta(imgCutoutSize);
    Close();
}

void CutoutEffect::Close() {
    engine::RectTransform& rect = engine::RectTransform::Of(imgCutout->sceneObject());
    engine::Ref<CutoutEffect> self(this);
    engine::Tweens::SizeDelta(rect, glm::vec2(0.f), closeDuration)
        .SetUpdate(true)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self] {
            if (!self) return;
            if (self->OnCloseComplete) self->OnCloseComplete();
            // Checked again because the callback just run may have destroyed this component or its
            // image.
            if (self && self->imgCutout) self->Open();
        });
}

void CutoutEffect::Open() {
    engine::RectTransform& rect = engine::RectTransform::Of(imgCutout->sceneObject());
    engine::Ref<CutoutEffect> self(this);
    // With a hold of 0.5 and the default durations, the whole transition takes 0.3 + 0.5 + 0.3 =
    // 1.1.
    engine::Tweens::SizeDelta(rect, startImgCutoutSize, openDuration)
        .SetDelay(currentStayClosedDuration)
        .SetUpdate(true)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (self && self->OnOpenComplete) self->OnOpenComplete();
        });
}

}  // namespace Skirmora
