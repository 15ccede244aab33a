/*
 * Copies the base image's material afresh on each call, so changes to it carry over, then
 * overrides the stencil comparison.
 */
#include "game/ui/CutoutMaskUI.h"

namespace Skirmora {

const engine::Material& CutoutMaskUI::MaterialForRendering() const {
    material_ = engine::Image::MaterialForRendering();
    material_.name = "CutoutMask";
    static const int stencilComp = engine::Material::PropertyToID("_StencilComp");
    material_.SetFloat(stencilComp, STENCIL_COMP_NOT_EQUAL);
    return material_;
}

}  // namespace Skirmora
