#pragma once
#include "engine/core/Fields.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvel {

// A scroll view the player cannot drag: its content moves only when code sets its position.
class CustomScrollRect : public engine::ScrollRect {
public:
    void OnBeginDrag(engine::PointerEventData& /*eventData*/) override {}
    void OnDrag(engine::PointerEventData& /*eventData*/) override {}
    void OnEndDrag(engine::PointerEventData& /*eventData*/) override {}

    static void Describe(engine::Fields<CustomScrollRect>& f) { engine::ScrollRect::Describe(f); }
};

}  // namespace Quorvel
