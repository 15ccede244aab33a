/*
 * Climbs the parents to the first canvas and copies the present size of its "SafeArea" child into
 * this object's size delta. The copy is made once, so a later change of that area arrives only
 * through another Apply.
 */
#include "game/ui/ScaleToScreenSize.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel {

void ScaleToScreenSize::Start() {
    Apply();
}

void ScaleToScreenSize::Apply() {
    for (engine::Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (!t->sceneObject().GetComponent<engine::Canvas>()) continue;
        for (engine::Transform* child : t->Children()) {
            if (child->sceneObject().Name() != "SafeArea") continue;
            if (auto* area = child->sceneObject().GetComponent<engine::RectTransform>()) {
                engine::RectTransform::Of(sceneObject()).SetSizeDelta(area->Size());
                return;
            }
        }
        // Canvases farther up are not tried; a nearest one without a usable child ends in the
        // warning.
        break;
    }
    engine::Log::Warning(fmt::format(
        "{}: ScaleToScreenSize needs a canvas above it with a \"SafeArea\" child", sceneObject().Name()));
}

}  // namespace Quorvel
