#include "game/ui/CutoutMaskUI.h"

namespace Skirmora {

const engine::Material& CutoutMaskUI::MaterialForRendering() {
    if (!made_) {
        material_ = engine::Material();  // the plain UI material an image draws with
        material_.name = "CutoutMask";
        made_ = true;
    }
    static const int stencilComp = engine::Material::PropertyToID("_StencilComp");
    material_.SetFloat(stencilComp, STENCIL_COMP_NOT_EQUAL);
    return material_;
}

}  // namespace Skirmora
