#pragma once
#include <cmath>
#include <limits>

namespace TARVENGameKit {

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values beyond the
// int range saturate and NaN gives 0, so a runaway curve never turns into undefined behaviour.
inline int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const float r = std::nearbyint(value);
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace TARVENGameKit
