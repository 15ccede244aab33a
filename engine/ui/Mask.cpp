/*
 * Answers whether an object masks and how many masking objects enclose it, reading the hierarchy
 * afresh at each call.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() {
    RectTransform::Of(sceneObject());
}

Graphic* Mask::GetGraphic() const {
    return sceneObject().GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    if (!IsActiveAndEnabled() || IsDestroying()) return false;
    const Graphic* g = GetGraphic();
    return g && g->IsActiveAndEnabled();
}

const Mask* Mask::MaskingOn(const SceneObject& o) {
    // Looks through the components one by one, as a disabled mask may come before one that masks.
    for (const auto& c : o.Components())
        if (auto* m = ComponentClass::Cast<Mask>(c.get()); m && m->MaskEnabled()) return m;
    return nullptr;
}

int Mask::StencilDepth(const SceneObject& o) {
    int depth = 0;
    if (const Canvas* own = o.GetComponent<Canvas>(); own && own->IsRootCanvas()) return 0;
    // An object counts once however many masks it has. The break comes after the count, so a mask
    // on the root canvas's own object is included.
    for (const Transform* t = o.transform().Parent(); t; t = t->Parent()) {
        const SceneObject& up = t->sceneObject();
        if (MaskingOn(up)) ++depth;
        const Canvas* canvas = up.GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas()) break;
    }
    return depth;
}

}  // namespace engine
