#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

// How a floating number looks and moves: text prefix, decimals, colour, how long it stays up
// and how fast it rises (world units per second).
class FloatingNumberStyle : public Asset {
public:
    std::string name = "default";
    std::string prefix = "+";
    int decimals = 0;
    Color color = Color::White();
    float lifetime = 1.f;
    float riseSpeed = 1.f;

    static void Describe(Fields<FloatingNumberStyle>& f) {
        f.Add("name", &FloatingNumberStyle::name).Add("prefix", &FloatingNumberStyle::prefix);
        f.Add("decimals", &FloatingNumberStyle::decimals).Add("color", &FloatingNumberStyle::color);
        f.Add("lifetime", &FloatingNumberStyle::lifetime).Add("riseSpeed", &FloatingNumberStyle::riseSpeed);
    }
};

}  // namespace engine
