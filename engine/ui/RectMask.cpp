/*
 * Gives its object a rectangle on waking and tests screen points against it; with no rectangle
 * every point passes.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() {
    RectTransform::Of(sceneObject());
}

bool RectMask::Passes(glm::vec2 screenPoint) const {
    RectTransform* rt = sceneObject().GetComponent<RectTransform>();
    return !rt || rt->RectangleContainsScreenPoint(screenPoint);
}

}  // namespace engine
