#pragma once
#include "engine/core/LayerMask.h"

namespace TARVENGameKit {

class LayerMaskExtensions {
public:
    // Whether the bit of `layer` (taken modulo 32) is set in mask.
    static constexpr bool Contains(engine::LayerMask mask, int layer) {
        const std::uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
        return mask.value == (mask.value | bit);
    }
};

}  // namespace TARVENGameKit
