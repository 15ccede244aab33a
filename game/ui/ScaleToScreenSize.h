#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Quorvel {

// Sizes its rectangle, at its first run, to the "SafeArea" child of the nearest canvas above it
// (a page as large as the usable screen). Without such a canvas it logs and changes nothing.
class ScaleToScreenSize : public engine::Component {
public:
    void Start() override;
    // The sizing itself, for code that rebuilds a layout.
    void Apply();
};

}  // namespace Quorvel
