#pragma once
#include <cstdint>

namespace engine {

// Stencil comparisons by the numbers UI materials store in "_StencilComp"; Never..Always map in
// order onto GL_NEVER..GL_ALWAYS.
enum class StencilCompare : std::uint8_t {
    Disabled = 0,  // no stencil test: draws everywhere, writes nothing
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

// What a passing fragment does to the stencil, by the numbers of "_StencilOp"; in the order of
// GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP.
enum class StencilOp : std::uint8_t {
    Keep = 0,
    Zero = 1,
    Replace = 2,
    IncrementSaturate = 3,
    DecrementSaturate = 4,
    Invert = 5,
    IncrementWrap = 6,
    DecrementWrap = 7,
};

// The stencil state of one run of UI triangles. A fragment passes when
// (ref & readMask) compare (stencil & readMask); a passing one applies `pass` to the bits of
// writeMask. With colorWrite off the run changes the stencil only.
struct UiStencil {
    StencilCompare compare = StencilCompare::Disabled;
    StencilOp pass = StencilOp::Keep;
    std::uint8_t ref = 0;
    std::uint8_t readMask = 0xFF;
    std::uint8_t writeMask = 0xFF;
    bool colorWrite = true;

    bool Active() const { return compare != StencilCompare::Disabled; }
    // Whether the test passes against a stencil value (what the GPU does, for hit tests).
    bool Passes(std::uint8_t stencil) const {
        const int a = ref & readMask, b = stencil & readMask;
        switch (compare) {
            case StencilCompare::Disabled:
            case StencilCompare::Always:
                return true;
            case StencilCompare::Never:
                return false;
            case StencilCompare::Less:
                return a < b;
            case StencilCompare::Equal:
                return a == b;
            case StencilCompare::LessEqual:
                return a <= b;
            case StencilCompare::Greater:
                return a > b;
            case StencilCompare::NotEqual:
                return a != b;
            case StencilCompare::GreaterEqual:
                return a >= b;
        }
        return true;
    }
    bool operator==(const UiStencil&) const = default;
};

}  // namespace engine
