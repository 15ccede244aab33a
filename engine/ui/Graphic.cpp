/*
 * Chooses the stencil material a graphic draws with from the masks that apply to it, and works out
 * its alpha under canvas groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"

namespace engine {

void Graphic::Awake() {
    // The result is dropped here; GetRectTransform looks the component up afresh each time.
    RectTransform::Of(sceneObject());
}

RectTransform* Graphic::GetRectTransform() const {
    return sceneObject().GetComponent<RectTransform>();
}

const Material& Graphic::MaterialForRendering() const {
    const int depth = Mask::StencilDepth(sceneObject());
    const Mask* own = Mask::MaskingOn(sceneObject());
    // Only the graphic that its own enclosing Mask names takes the mask state, and only below
    // kMaxDepth; otherwise the depth alone decides.
    if (own && own->GetGraphic() == this && depth < StencilMaterial::kMaxDepth)
        rendering_ = StencilMaterial::With(StencilMaterial::Default(),
                                           StencilMaterial::MaskState(depth, own->ShowMaskGraphic()));
    else if (depth > 0)
        rendering_ =
            StencilMaterial::With(StencilMaterial::Default(), StencilMaterial::MaskedChildState(depth));
    else
        rendering_ = StencilMaterial::Default();
    return rendering_;
}

float Graphic::EffectiveAlpha() const {
    // An alpha of 0.5 under a group alpha of 0.5 gives 0.25.
    return color_.a * CanvasGroup::GroupAlpha(sceneObject());
}

}  // namespace engine
