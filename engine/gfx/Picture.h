#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA picture of a drawn frame. Rows are stored top first (as image files want them);
// Pixel takes screen coordinates, origin at the bottom left like the display and the UI.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> Pixel(int x, int yFromBottom) const;
    bool Contains(int x, int yFromBottom) const {
        return x >= 0 && yFromBottom >= 0 && x < width && yFromBottom < height;
    }

    // Reads the bound framebuffer of the current GL context (its lower left width × height).
    static Picture ReadFramebuffer(int width, int height);
};

}  // namespace engine
