#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/WiredCallback.h"

namespace engine {

// The basic UI button: a click (press and release over the same button) raises onClick while
// the button is interactable (its own flag and the canvas groups above it). Pressing it selects
// it. Pressed and highlighted are kept for drawing.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public ISelectHandler {
public:
    Event<> onClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its flag, the canvas groups and its being active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return highlighted_; }
    // The calls wired in content, run before the onClick handlers.
    WiredCallback& OnClickWired() { return onClickWired_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDisable() override;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("interactable", &Button::interactable_).Add("onClick", &Button::onClickWired_);
    }

private:
    bool interactable_ = true;
    WiredCallback onClickWired_;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
