/*
 * Represents layer sets as plain bit operations that also work in constant expressions.
 */
#pragma once
#include <cstdint>

namespace engine {

// A set of the 32 layers, one bit each.
struct LayerMask {
    std::uint32_t value = 0;
    constexpr bool Contains(int layer) const {
        // Masking keeps the shift in range, so numbers wrap: 32 tests layer 0 and -1 tests layer
        // 31.
        return (value & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
    }
    static constexpr LayerMask Of(int layer) { return {1u << (static_cast<unsigned>(layer) & 31u)}; }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
