#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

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

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
