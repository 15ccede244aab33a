/*
 * Checks a Picture and writes it as a PNG through stb_image_write, whose code is compiled into
 * this source with internal linkage, so another source can hold its own copy without a clash.
 */
#include "engine/gfx/PngFile.h"

#include <fmt/format.h>

#include "engine/gfx/Picture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error) {
    // stb trusts the sizes it gets, so the buffer must match exactly: 2 by 3 pixels need 24 bytes.
    // A mismatch gives the same message as an empty picture.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = fmt::format("{}: the picture is empty", file.string());
        return false;
    }
    // The last argument is the row length in bytes, without padding.
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        error = fmt::format("{}: cannot write the PNG file", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
