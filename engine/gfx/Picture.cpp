/*
 * Copies a framebuffer into memory and reads single pixels from it. GL delivers the bottom row
 * first, so ReadFramebuffer reverses the rows and Pixel converts its y back.
 */
#include "engine/gfx/Picture.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>

namespace engine {

std::array<std::uint8_t, 4> Picture::Pixel(int x, int y) const {
    // Outside the picture the result is transparent black.
    if (!Contains(x, y)) return {0, 0, 0, 0};
    // With height 100, y = 0 is stored row 99.
    std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* p =
        rgba.data() + (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Picture Picture::ReadFramebuffer(int width, int height) {
    Picture pic;
    pic.width = std::max(0, width);
    pic.height = std::max(0, height);
    const std::size_t stride = static_cast<std::size_t>(pic.width) * 4;
    std::vector<std::uint8_t> bottomUp(stride * static_cast<std::size_t>(pic.height));
    // An alignment of 8 would pad rows of odd width and break the stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!bottomUp.empty())
        glReadPixels(0, 0, pic.width, pic.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pic.rgba.resize(bottomUp.size());
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(pic.rgba.data() + static_cast<std::size_t>(y) * stride,
                    bottomUp.data() + static_cast<std::size_t>(pic.height - 1 - y) * stride, stride);
    return pic;
}

}  // namespace engine
