#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A TrueType font rasterised once into a single-channel coverage atlas (printable ASCII and
// Latin-1), with the metrics to lay text out at any size. Text is drawn by scaling the baked
// glyphs, so one atlas serves every font size.
class FontAtlas {
public:
    // A glyph placed on a line: screen-space box (y up) and its atlas uv box.
    struct PlacedGlyph {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 uvMin{0.f}, uvMax{0.f};
    };

    // Reads and bakes the font file; false with `error` set (one line naming the file) when
    // it cannot be read or is not a font.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Loaded() const { return !pixels_.empty(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // Line metrics for a font size in pixels: ascent above and descent below the baseline.
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }
    float LineHeight(float size) const { return lineHeight_ * size; }
    // Width of a line of text (UTF-8) at a size.
    float LineWidth(std::string_view text, float size) const;
    // The glyphs of a line of text starting at pen position (baseline) `pen`, y up.
    void PlaceLine(std::string_view text, float size, glm::vec2 pen, std::vector<PlacedGlyph>& out) const;

    // Next code point of UTF-8 text at `i` (advanced past it); malformed bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // offsets from the pen, baked pixels, y down
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        bool present = false;
    };
    const Glyph* Find(std::uint32_t codepoint) const;

    static constexpr float kBakeSize = 64.f;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_;  // indexed by code point below 256
    // Metrics per pixel of font size.
    float ascent_ = 0.8f;
    float descent_ = 0.2f;
    float lineHeight_ = 1.2f;
};

}  // namespace engine
