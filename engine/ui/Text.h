#pragma once
#include "engine/ui/TextGraphic.h"

namespace engine {

// The basic UI text: a plain string drawn in its rectangle.
class Text : public TextGraphic {
public:
    static void Describe(Fields<Text>& f) { TextGraphic::Describe(f); }
};

}  // namespace engine
