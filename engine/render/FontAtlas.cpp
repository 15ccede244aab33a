/*
 * Bakes a font's glyphs into one 1024 by 1024 coverage image and lays out single lines of text
 * from the result. Load stores offsets, advances and line metrics per pixel of font size, so
 * layout only multiplies by the wanted size. Measuring and placing both decode with NextCodepoint
 * and look up with Find, so a line's width agrees with where its glyphs land. Load changes the
 * members only after its last check, so a failed load keeps what was there before.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

// The rasteriser is compiled here once; its functions stay private to this file.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Code points 32 to 255 are baked, 224 in all.
constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;
}  // namespace

bool FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the font file", file.string());
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // Emptiness is tested first because the offset lookup reads the leading bytes.
    if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = fmt::format("{}: not a TrueType font", file.string());
        return false;
    }
    const int width = 1024, height = 1024;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), width, height, 0, 2, nullptr)) {
        error = fmt::format("{}: the glyph atlas cannot be made", file.string());
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    // Glyphs a font lacks are left empty; the pack fails only when the atlas is too small.
    stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // With ascent 1500, descent -500 and no gap the scale is 1/2000, which gives 0.75, 0.25 and a
    // line height of 1.
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.f);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(-descent) * scale;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

    // Places 0 to 31 stay absent, so that a code point is its own index.
    glyphs_.assign(256, Glyph{});
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        Glyph& g = glyphs_[static_cast<std::size_t>(kFirst + i)];
        // A space has no box but still moves the pen, so an advance alone counts as present.
        g.present = p.x1 > p.x0 || p.xadvance > 0.f;
        g.x0 = p.xoff / kBakeSize;
        g.y0 = p.yoff / kBakeSize;
        g.x1 = p.xoff2 / kBakeSize;
        g.y1 = p.yoff2 / kBakeSize;
        g.u0 = static_cast<float>(p.x0) / width;
        g.v0 = static_cast<float>(p.y0) / height;
        g.u1 = static_cast<float>(p.x1) / width;
        g.v1 = static_cast<float>(p.y1) / height;
        g.advance = p.xadvance / kBakeSize;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

// Falls back to '?' for a code point that has no glyph; null when that is absent too, as before a
// load.
const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t cp) const {
    if (cp < glyphs_.size() && glyphs_[cp].present) return &glyphs_[cp];
    if ('?' < glyphs_.size() && glyphs_['?'].present) return &glyphs_['?'];
    return nullptr;
}

// Needs i < s.size(), as the first byte is read unchecked. At least one byte is consumed per call,
// so the callers' loops end.
std::uint32_t FontAtlas::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    // Keeps the lead byte's payload: C3 A9 starts with 3, then (3 << 6) | 0x29 gives 0xE9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed; the next call reads it as a start.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

float FontAtlas::LineWidth(std::string_view text, float size) const {
    float w = 0.f;
    for (std::size_t i = 0; i < text.size();)
        if (const Glyph* g = Find(NextCodepoint(text, i))) w += g->advance * size;
    return w;
}

// Appends to `out` without clearing it. The pen is a copy, so the caller's position does not move.
void FontAtlas::PlaceLine(std::string_view text, float size, glm::vec2 pen,
                          std::vector<PlacedGlyph>& out) const {
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = Find(NextCodepoint(text, i));
        if (!g) continue;
        if (g->x1 > g->x0) {
            // Baked offsets run downwards; screen y runs up.
            out.push_back({{pen.x + g->x0 * size, pen.y - g->y1 * size},
                           {pen.x + g->x1 * size, pen.y - g->y0 * size},
                           {g->u0, g->v1},
                           {g->u1, g->v0}});
        }
        pen.x += g->advance * size;
    }
}

}  // namespace engine
