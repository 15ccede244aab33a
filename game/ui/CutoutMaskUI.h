#pragma once
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace Skirmora {

// An image that draws only where an enclosing mask did not write the stencil: placed under a
// masking image, it is the cover around the hole. Its material is its own copy of the one the
// image would draw with, the stencil comparison set to not-equal. Outside any mask nothing was
// written, so it draws everywhere.
class CutoutMaskUI : public engine::Image {
public:
    static constexpr float STENCIL_COMP_NOT_EQUAL = 6.f;

    const engine::Material& MaterialForRendering() const override;

    static void Describe(engine::Fields<CutoutMaskUI>& f) { engine::Image::Describe(f); }

private:
    mutable engine::Material material_;
};

}  // namespace Skirmora
