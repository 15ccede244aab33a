/*
 * Turns pointer events into two flags for drawing and into click callbacks. Press and click both
 * ask for the left button and an interactable state at that moment, while release, exit and
 * disabling just clear flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(sceneObject());
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    EventSystem::Current().SetSelectedGameObject(&sceneObject());
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    onClickWired_.Invoke();
    onClick.Raise();
}

void Button::OnPointerEnter(PointerEventData&) {
    highlighted_ = true;
}
void Button::OnPointerExit(PointerEventData&) {
    highlighted_ = false;
}

// Both flags are cleared here so that a button enabled again does not start out pressed or
// highlighted.
void Button::OnDisable() {
    pressed_ = false;
    highlighted_ = false;
}

}  // namespace engine
