#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"

namespace engine {

class RectTransform;

// Something drawn in a UI rectangle: a colour, and whether it takes pointers (a raycast target).
class Graphic : public Component {
public:
    void Awake() override;

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The colour's alpha times the alphas of the canvas groups above it.
    float EffectiveAlpha() const;
    RectTransform* GetRectTransform() const;
    // The material it draws with: the default UI material with the stencil settings of the
    // masks around it (or of its own mask, when it is a mask's graphic). Derived graphics may
    // change it further; the reference stays valid until the next call.
    virtual const Material& MaterialForRendering() const;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    mutable Material rendering_;
};

}  // namespace engine
