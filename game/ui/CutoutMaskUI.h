#pragma once
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace Skirmora {

// An image that draws only where an enclosing mask did not write the stencil: placed under a
// masking image, it is the cover around the hole. Its material is its own copy with the stencil
// comparison set to not-equal.
class CutoutMaskUI : public engine::Image {
public:
    static constexpr float STENCIL_COMP_NOT_EQUAL = 6.f;

    const engine::Material& MaterialForRendering();

    static void Describe(engine::Fields<CutoutMaskUI>& f) { engine::Image::Describe(f); }

private:
    engine::Material material_;
    bool made_ = false;
};

}  // namespace Skirmora
