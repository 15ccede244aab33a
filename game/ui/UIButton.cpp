/*
 * Turns pointer events into button clicks with scaling, sound and haptics. Awake caches the
 * optional components and Start picks the object to scale. A press stores the tolerance area that
 * the release is tested against, and a release inside it goes to AcceptButtonUp, which derived
 * buttons can override. Enable sets the flag that gates both pointer handlers and brings the
 * visuals into line with it.
 */
#include "game/ui/UIButton.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/kit/HapticManager.h"
#include "game/ui/UIManager.h"

namespace Skirmora {

namespace {
void PlaySimpleHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->PlaySimpleHaptic();
}
}  // namespace

void UIButton::Awake() {
    buttonComponent = GetComponent<engine::Button>();
    shinyComponent = GetComponent<engine::ShineEffect>();
    imgComponent = GetComponent<engine::Image>();
    // Without a rect transform a press still scales the button, but OnPointerUp returns before a
    // click can be accepted.
    rectTransform = GetComponent<engine::RectTransform>();
}

void UIButton::Start() {
    engine::Transform* t = &transform();
    switch (scaleParentIndex) {
        case 0:
            break;
        case 1:
            t = t->Parent();
            break;
        case 2:
            t = t->Parent() ? t->Parent()->Parent() : nullptr;
            break;
        default:
            return;
    }
    // For 0, 1 and 2 this replaces the editor's reference; a missing ancestor leaves it empty, and
    // ScaleTo then animates nothing.
    transformToScale = t ? &t->sceneObject() : nullptr;
}

void UIButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (!isEnabled_) return;
    EventTrigger::OnPointerDown(eventData);
    // The area reaches far past the right and top edges and a little past the left and bottom.
    engine::Rect r = rectTransform ? rectTransform->Rect() : engine::Rect{};
    // Each step works on the result of the last, and the scaling is about the local origin. A side
    // from -50 to 50 becomes -50 to 90, then its maximum 126, then its minimum -70.
    r.SetSize(r.Size() * 1.4f);
    r.SetMax(r.Max() * 1.4f);
    r.SetMin(r.Min() * 1.4f);
    rect = r;
    PointerScale();
    PlaySimpleHaptic();
    OnDown.Raise();
}

void UIButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!isEnabled_) return;
    EventTrigger::OnPointerUp(eventData);
    // Runs before the area test, so a release outside the button also restores its scale.
    ScaleUp();
    if (!rectTransform) return;
    // The pointer where it is now, not where the event saw it.
    UIManager* ui = UIManager::Instance();
    auto local = rectTransform->ScreenPointToLocalPointInRectangle(engine::Input::MousePosition(),
                                                                   ui ? ui->UICamera() : nullptr);
    if (local && rect.Contains(*local)) AcceptButtonUp(eventData);
}

void UIButton::AcceptButtonUp(engine::PointerEventData& /*eventData*/) {
    // Handlers run before the sound name is read, so a handler that changes it affects this same
    // click.
    OnClick.Raise();
    engine::Host::Current().System<engine::AudioManager>().PlaySound(sound, 1.f);
    PlaySimpleHaptic();
}

engine::Tween UIButton::ScaleTo(float scale) {
    engine::SceneObject* target = transformToScale.Get();
    // A quick release would otherwise leave the shrinking and growing tweens both driving one
    // scale.
    scaleTween_.Kill();
    scaleTween_ = {};
    if (!target) return {};
    scaleTween_ = engine::Tweens::Scale(target->transform(), scale, PRESSED_SCALE_DURATION);
    scaleTween_.SetUpdate(true);
    // The handle is returned so that the caller can set the ease, and also kept so that the next
    // call can kill the tween.
    return scaleTween_;
}

void UIButton::PointerScale() {
    ScaleTo(pressedScale).SetEase(engine::Ease::OutCubic);
}

// The release keeps the tween library's default ease.
void UIButton::ScaleUp() {
    ScaleTo(1.f);
}

// There is no early exit for an unchanged state, so a repeated call reapplies the colours and
// object visibility.
void UIButton::Enable(bool enabled) {
    isEnabled_ = enabled;
    if (engine::Button* b = buttonComponent.Get()) b->SetInteractable(enabled);
    // A disabled button with an image receives no pointer events at all.
    if (engine::Image* img = imgComponent.Get()) img->SetRaycastTarget(enabled);
    if (engine::ShineEffect* shine = shinyComponent.Get()) shine->SetEnabled(enabled);
    for (const auto& o : disabledOnlyGO)
        if (o) o->SetActive(!enabled);
    for (const auto& o : enabledOnlyGO)
        if (o) o->SetActive(enabled);
    SetEnabledColor(isEnabled_);
}

// Changes colours only; isEnabled_ and the pointer handling stay as they are.
void UIButton::SetEnabledColor(bool enabled) {
    SetButtonColor(enabled ? enabledColor : disabledColor);
}

void UIButton::SetButtonColor(engine::Color color) {
    // Looked up on demand so that a colour set before Awake still reaches the image.
    if (!imgComponent) imgComponent = GetComponent<engine::Image>();
    if (engine::Image* img = imgComponent.Get()) img->SetColor(color);
    engine::Color opaque = color;
    opaque.a = 1.f;
    for (const auto& img : additionalImgsToDisable)
        if (img) img->SetColor(opaque);
    for (const auto& text : additionalTextsToDisable)
        if (text) text->SetColor(opaque);
}

}  // namespace Skirmora
