#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Graphic;
class SceneObject;

// Masks its children to the shape of its object's graphic (rounded corners and all), through
// the stencil: the graphic writes the mask, the children draw only inside it, and with
// `showMaskGraphic` off the graphic itself is not seen. Masks nest: each one inside another
// masks to the overlap of both. A child whose material tests differently (a cover that draws
// only where the mask was not written) is drawn, and takes pointers, by its own test.
class Mask : public Component {
public:
    void Awake() override;

    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    // The graphic whose shape is the mask: the first on the object.
    Graphic* GetGraphic() const;
    // Enabled and active, with an enabled graphic.
    bool MaskEnabled() const;

    // How many masking objects enclose o, o's own mask not counted, up to o's root canvas.
    static int StencilDepth(const SceneObject& o);
    // The mask on o when it masks, else null.
    static const Mask* MaskingOn(const SceneObject& o);

    static void Describe(Fields<Mask>& f) { f.Add("showMaskGraphic", &Mask::showMaskGraphic_); }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
