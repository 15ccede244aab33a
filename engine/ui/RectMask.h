#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Clips its children to its rectangle: a child is drawn, and takes pointers, only inside it
// (a scroll view's viewport, so that items scrolled out of view cannot be pressed).
class RectMask : public Component {
public:
    void Awake() override;
    // Whether a screen point lies inside the mask's rectangle.
    bool Passes(glm::vec2 screenPoint) const;

    static void Describe(Fields<RectMask>&) {}
};

}  // namespace engine
