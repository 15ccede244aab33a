#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Of(sceneObject());
}

RectTransform* Graphic::GetRectTransform() const {
    return sceneObject().GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::GroupAlpha(sceneObject());
}

}  // namespace engine
