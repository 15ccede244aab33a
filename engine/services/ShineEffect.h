#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// A light sweep across a UI element; on while the component is enabled on an active object.
class ShineEffect : public Component {
public:
    Color color = Color::White();
    float width = 0.25f;
    float period = 1.5f;  // seconds between sweeps

    bool IsShining() const { return IsActiveAndEnabled(); }

    static void Describe(Fields<ShineEffect>& f) {
        f.Add("color", &ShineEffect::color)
            .Add("width", &ShineEffect::width)
            .Add("period", &ShineEffect::period);
    }
};

}  // namespace engine
