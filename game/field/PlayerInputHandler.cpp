/*
 * Polls input once a frame along one of two paths and raises the matching events. The touch path
 * follows the phase of the first touch and keeps no state, while the mouse path remembers a press
 * in pressed, which ForceStop also clears.
 */
#include "game/field/PlayerInputHandler.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Skirmora::Controller {

namespace {
void Nothing() {}
void NothingAt(glm::vec3) {}
glm::vec3 At(glm::vec2 p) {
    return {p.x, p.y, 0.f};
}
}  // namespace

// Each callback holds one empty handler, so it is never raised empty.
PlayerInputHandler::PlayerInputHandler() {
    OnRelease.Add(&Nothing);
    OnHold.Add(&NothingAt);
    OnTap.Add(&NothingAt);
}

void PlayerInputHandler::Start() {
    touchSupported = deviceSupportsTouch;
}

void PlayerInputHandler::Update() {
    if (touchSupported)
        UpdateTouch();
    else
        UpdateMouse();
}

void PlayerInputHandler::UpdateTouch() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Ended:
            // Raised without a UI test, so a drag that began on the field and ends over the UI is
            // still released.
            OnRelease.Raise();
            break;
        case engine::TouchPhase::Moved:
            if (!engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId))
                OnHold.Raise(At(touch.position));
            break;
        case engine::TouchPhase::Began:
            if (!engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId))
                OnTap.Raise(At(touch.position));
            break;
        // A finger that rests raises no hold, unlike a mouse button kept down, which raises one
        // every frame.
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void PlayerInputHandler::UpdateMouse() {
    // The UI is tested at the press only: a drag that later crosses it keeps holding.
    if (engine::Input::GetMouseButtonDown(0) && !IsPointerOverUIObject()) {
        pressed = true;
        tapPos = At(engine::Input::MousePosition());
        OnTap.Raise(tapPos);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        pressed = false;
        OnRelease.Raise();
    }
    // This also runs in the frame of the press, so OnTap is followed at once by OnHold, unless a
    // tap handler called ForceStop and cleared pressed.
    if (pressed) {
        tapPos = At(engine::Input::MousePosition());
        OnHold.Raise(tapPos);
    }
}

// Releases even when nothing is pressed, and the button's own later release raises OnRelease
// again.
void PlayerInputHandler::ForceStop() {
    pressed = false;
    OnRelease.Raise();
}

bool PlayerInputHandler::IsPointerOverUIObject() const {
    return engine::EventSystem::Current().IsPointerOverUI(engine::Input::MousePosition());
}

}  // namespace Skirmora::Controller
