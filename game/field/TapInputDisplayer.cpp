/*
 * Moves a marker to the pointer every frame and scales it up on press and down on release, with
 * one tween held in showTween.
 */
#include "game/field/TapInputDisplayer.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace Skirmora::Controller {

void TapInputDisplayer::Start() {
    // Scale zero hides the marker until the first press.
    if (auto* marker = displayObject.Get()) marker->transform().SetLocalScale(glm::vec3(0.f));
    mainCamera = engine::Camera::Main();
}

void TapInputDisplayer::OnDestroy() {
    showTween.Kill(false);
}

void TapInputDisplayer::Update() {
    auto* marker = displayObject.Get();
    if (!marker) return;
    const glm::vec2 mouse = engine::Input::MousePosition();
    // Pointer coordinates are used unconverted, which suits an element of a screen-space canvas.
    marker->transform().SetPosition({mouse.x, mouse.y, 0.f});
    if (engine::Input::GetMouseButtonDown(0)) {
        // The old tween is stopped first, so that growing and shrinking never drive the scale
        // together.
        showTween.Kill(false);
        showTween = engine::Tweens::Scale(marker->transform(), 1.f, 0.1f).SetLink(*marker);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        showTween.Kill(false);
        showTween = engine::Tweens::Scale(marker->transform(), 0.f, 0.1f).SetLink(*marker);
    }
}

}  // namespace Skirmora::Controller
