/*
 * Builds the stencil settings that let nested masks clip what is drawn inside them, and stores
 * them in materials as float properties. Each mask depth owns one bit of the stencil value:
 * MaskState sets it, MaskedChildState tests the bits of the masks around a graphic, and
 * UnmaskState clears the bit again. With writes such a state into a copy of a material, and Read
 * takes it back out.
 */
#include "engine/ui/StencilMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The bits of all masks up to depth (exclusive): 2^depth - 1.
int BitsBelow(int depth) {
    // The clamp keeps the shift valid for a negative or too large depth.
    return (1 << std::clamp(depth, 0, StencilMaterial::kMaxDepth)) - 1;
}

int Whole(const Material& m, int id) {
    // The properties are whole numbers held as floats, so they are rounded rather than cut off.
    return static_cast<int>(std::lround(m.GetFloat(id)));
}

}  // namespace

int StencilMaterial::StencilID() {
    static const int id = Material::PropertyToID("_Stencil");
    return id;
}
int StencilMaterial::CompID() {
    static const int id = Material::PropertyToID("_StencilComp");
    return id;
}
int StencilMaterial::OpID() {
    static const int id = Material::PropertyToID("_StencilOp");
    return id;
}
int StencilMaterial::ReadMaskID() {
    static const int id = Material::PropertyToID("_StencilReadMask");
    return id;
}
int StencilMaterial::WriteMaskID() {
    static const int id = Material::PropertyToID("_StencilWriteMask");
    return id;
}
int StencilMaterial::ColorMaskID() {
    static const int id = Material::PropertyToID("_ColorMask");
    return id;
}

const Material& StencilMaterial::Default() {
    static const Material m = [] {
        // Assigned as strings: GCC 12 at -O3 takes a short literal's copy for a read of `d` unset.
        Material d;
        d.name = std::string("UIDefault");
        d.shader = std::string("UI");
        UiStencil s;
        s.compare = StencilCompare::Always;
        return With(d, s);
    }();
    return m;
}

UiStencil StencilMaterial::MaskState(int depth, bool showGraphic) {
    UiStencil s;
    s.pass = StencilOp::Replace;
    s.colorWrite = showGraphic;
    if (depth <= 0) {
        s.compare = StencilCompare::Always;
        s.ref = 1;
        return s;
    }
    // Depth counts the masks outside this one. At depth 2 the bit is 4: pixels whose low two bits
    // are set (readMask 3) pass and get 7, so the new mask holds only inside both outer ones.
    // Depths past the last bit share it.
    const int bit = 1 << std::min(depth, kMaxDepth - 1);
    s.compare = StencilCompare::Equal;
    s.ref = Byte(bit | (bit - 1));
    s.readMask = Byte(bit - 1);
    s.writeMask = Byte(bit | (bit - 1));
    return s;
}

UiStencil StencilMaterial::UnmaskState(int depth) {
    UiStencil s;
    s.colorWrite = false;
    if (depth <= 0) {
        s.compare = StencilCompare::Always;
        s.pass = StencilOp::Zero;
        s.ref = 1;
        return s;
    }
    // The reverse of MaskState at the same depth: at depth 2 it matches on 3 and writes 3 under
    // writeMask 7, which clears bit 4 and leaves the outer masks' bits set.
    const int bit = 1 << std::min(depth, kMaxDepth - 1);
    s.compare = StencilCompare::Equal;
    s.pass = StencilOp::Replace;
    s.ref = Byte(bit - 1);
    s.readMask = Byte(bit - 1);
    s.writeMask = Byte(bit | (bit - 1));
    return s;
}

UiStencil StencilMaterial::MaskedChildState(int depth) {
    UiStencil s;
    if (depth <= 0) {
        s.compare = StencilCompare::Always;
        s.writeMask = 0;
        return s;
    }
    // Inside two masks, ref and readMask are both 3, so a pixel is drawn only where both masks
    // have marked it. The zero write mask leaves the marks for the siblings drawn later.
    s.compare = StencilCompare::Equal;
    s.ref = Byte(BitsBelow(depth));
    s.readMask = Byte(BitsBelow(depth));
    s.writeMask = 0;
    return s;
}

Material StencilMaterial::With(const Material& base, const UiStencil& s) {
    Material m = base;
    m.SetFloat(StencilID(), s.ref);
    m.SetFloat(CompID(), static_cast<float>(s.compare));
    m.SetFloat(OpID(), static_cast<float>(s.pass));
    m.SetFloat(ReadMaskID(), s.readMask);
    m.SetFloat(WriteMaskID(), s.writeMask);
    m.SetFloat(ColorMaskID(), s.colorWrite ? 15.f : 0.f);
    return m;
}

UiStencil StencilMaterial::Read(const Material& m) {
    UiStencil s;
    const int compare = Whole(m, CompID());
    // Range checks come before the casts, so a stray number never becomes an enum value: a bad
    // compare gives the default state, a bad operation gives Keep.
    if (compare < 0 || compare > static_cast<int>(StencilCompare::Always)) return s;
    s.compare = static_cast<StencilCompare>(compare);
    const int op = Whole(m, OpID());
    s.pass = op >= 0 && op <= static_cast<int>(StencilOp::DecrementWrap) ? static_cast<StencilOp>(op)
                                                                         : StencilOp::Keep;
    s.ref = Byte(Whole(m, StencilID()));
    // A material without these properties gets full masks and writes colour.
    s.readMask = m.HasFloat(ReadMaskID()) ? Byte(Whole(m, ReadMaskID())) : 0xFF;
    s.writeMask = m.HasFloat(WriteMaskID()) ? Byte(Whole(m, WriteMaskID())) : 0xFF;
    s.colorWrite = !m.HasFloat(ColorMaskID()) || Whole(m, ColorMaskID()) != 0;
    return s;
}

}  // namespace engine
