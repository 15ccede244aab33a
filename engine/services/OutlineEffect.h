#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// An outline around an object's shape. Width is the factor of the visible front outline
// (0 none, 1 full); tweens animate it through Width/SetWidth.
class OutlineEffect : public Component {
public:
    Color color = Color::White();
    float width = 1.f;

    float Width() const { return width; }
    void SetWidth(float w) { width = w; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool IsVisible() const { return IsActiveAndEnabled() && width > 0.f; }

    static void Describe(Fields<OutlineEffect>& f) {
        f.Add("color", &OutlineEffect::color).Add("width", &OutlineEffect::width);
    }
};

}  // namespace engine
