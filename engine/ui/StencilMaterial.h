#pragma once
#include "engine/render/Material.h"
#include "engine/render/UiStencil.h"

namespace engine {

// The stencil rules of UI masks, kept in a material's float properties ("_Stencil",
// "_StencilComp", "_StencilOp", "_StencilReadMask", "_StencilWriteMask", "_ColorMask"), so a
// graphic that changes its material (a cover that draws only outside its mask) changes how it
// is masked. A mask at depth d (d masks above it) owns stencil bit d: it sets its bit where the
// bits of the masks above are all set, its children draw where all bits up to theirs are set,
// and after them the mask clears its bit again.
class StencilMaterial {
public:
    // Masks nested deeper than this do not mask: the stencil has 8 bits.
    static constexpr int kMaxDepth = 8;

    static int StencilID();
    static int CompID();
    static int OpID();
    static int ReadMaskID();
    static int WriteMaskID();
    static int ColorMaskID();

    // The material a UI graphic draws with before any mask changes it: the test always passes,
    // nothing is written.
    static const Material& Default();

    // The stencil states themselves, by depth (the number of masks above).
    static UiStencil MaskState(int depth, bool showGraphic);
    static UiStencil UnmaskState(int depth);
    static UiStencil MaskedChildState(int depth);

    // Copies of base with a state written into its properties.
    static Material With(const Material& base, const UiStencil& state);
    // The state a material's properties describe; a property never set reads as no test.
    static UiStencil Read(const Material& m);
};

}  // namespace engine
