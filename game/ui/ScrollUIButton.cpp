#include "game/ui/ScrollUIButton.h"

#include "engine/core/SceneObject.h"

namespace Skirmora {

void ScrollUIButton::Start() {
    UIButton::Start();
    scrollRectParent = sceneObject().GetComponentInParent<engine::ScrollRect>();
}

void ScrollUIButton::OnPointerDown(engine::PointerEventData& eventData) {
    UIButton::OnPointerDown(eventData);
    OnHover = true;  // even when the base ignored a press on a disabled button
}

// No tolerance area, no enabled test and no wired pointer-up callbacks: the list decides
// through OnHover.
void ScrollUIButton::OnPointerUp(engine::PointerEventData& eventData) {
    ScaleUp();
    if (OnHover) AcceptButtonUp(eventData);
}

void ScrollUIButton::OnPointerEnter(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerEnter(eventData);
}

void ScrollUIButton::OnPointerExit(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerExit(eventData);
    OnHover = false;
}

void ScrollUIButton::OnDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnDrag(eventData);
    ScaleUp();
    OnHover = false;
    if (engine::ScrollRect* scroll = scrollRectParent.Get()) scroll->OnDrag(eventData);
}

void ScrollUIButton::OnBeginDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnBeginDrag(eventData);
    if (engine::ScrollRect* scroll = scrollRectParent.Get()) scroll->OnBeginDrag(eventData);
}

void ScrollUIButton::OnEndDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnEndDrag(eventData);
    if (engine::ScrollRect* scroll = scrollRectParent.Get()) scroll->OnEndDrag(eventData);
}

}  // namespace Skirmora
