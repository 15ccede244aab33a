#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// The one global seeded generator (xorshift128), identical on every platform.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static glm::vec2 InsideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace engine
