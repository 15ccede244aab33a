#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UIButton.h"

namespace Skirmora {

// A button inside a scrolling list: a press followed by a drag or by leaving the button is no
// click, and the drag goes on to the list. A release clicks wherever the pointer is lifted.
class ScrollUIButton : public UIButton {
public:
    bool OnHover = false;  // set by a press, cleared by leaving or dragging

    engine::ScrollRect* ScrollRectParent() const { return scrollRectParent.Get(); }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void Describe(engine::Fields<ScrollUIButton>& f) { UIButton::Describe(f); }

protected:
    void Start() override;

private:
    engine::Ref<engine::ScrollRect> scrollRectParent;
};

}  // namespace Skirmora
