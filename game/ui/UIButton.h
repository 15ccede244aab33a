#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ShineEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Skirmora {

// Every tappable control: shrinks while pressed, grows back on release, and accepts a click
// only when the pointer is lifted inside a tolerance area around the button; a click plays the
// button's sound group and a haptic tick. Its animations run on real time, so it reacts while
// the game is paused.
class UIButton : public engine::EventTrigger {
public:
    static constexpr float PRESSED_SCALE_DURATION = 0.1f;

    float pressedScale = 0.95f;
    std::vector<engine::Ref<engine::Image>> additionalImgsToDisable;
    std::vector<engine::Ref<engine::SceneObject>> disabledOnlyGO;
    std::vector<engine::Ref<engine::SceneObject>> enabledOnlyGO;
    std::vector<engine::Ref<engine::TextGraphic>> additionalTextsToDisable;
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();
    std::string sound = "Click_0";  // the audio manager's sound group played on a click

    engine::Event<> OnClick;  // a click was accepted
    engine::Event<> OnDown;   // an enabled button was pressed

    bool IsEnabled() const { return isEnabled_; }
    engine::Color GetEnableColor() const { return enabledColor; }
    engine::Color GetDisableColor() const { return disabledColor; }
    // The tolerance area of the last press, in the button rectangle's local space.
    engine::Rect ToleranceArea() const { return rect; }

    void Enable(bool enabled);
    void Toggle() { Enable(!isEnabled_); }
    void SetEnabledColor(bool enabled);
    // The image takes the colour as given; the extra images and texts take it with alpha 1.
    void SetButtonColor(engine::Color color);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        EventTrigger::Describe(f);
        f.Add("scaleParentIndex", &UIButton::scaleParentIndex)
            .Add("pressedScale", &UIButton::pressedScale)
            .Add("transformToScale", &UIButton::transformToScale)
            .Add("additionalImgsToDisable", &UIButton::additionalImgsToDisable)
            .Add("disabledOnlyGO", &UIButton::disabledOnlyGO)
            .Add("enabledOnlyGO", &UIButton::enabledOnlyGO)
            .Add("additionalTextsToDisable", &UIButton::additionalTextsToDisable)
            .Add("enabledColor", &UIButton::enabledColor)
            .Add("disabledColor", &UIButton::disabledColor)
            .Add("sound", &UIButton::sound);
    }

protected:
    void Awake() override;
    // The first-run hook: picks the transform that shrinks.
    void Start() override;
    // Shrinks transformToScale to pressedScale.
    virtual void PointerScale();
    // A release inside the tolerance area: OnClick, the click sound, a haptic.
    virtual void AcceptButtonUp(engine::PointerEventData& eventData);
    void ScaleUp();

    // 0 the button's own transform shrinks, 1 its parent's, 2 its grandparent's; any other value
    // keeps the editor's transformToScale.
    int scaleParentIndex = 0;
    engine::Ref<engine::SceneObject> transformToScale;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Rect rect;

private:
    // Replaces the running scale tween; real time.
    engine::Tween ScaleTo(float scale);

    engine::Ref<engine::Button> buttonComponent;
    engine::Ref<engine::ShineEffect> shinyComponent;
    engine::Ref<engine::Image> imgComponent;
    bool isEnabled_ = true;
    engine::Tween scaleTween_;
};

}  // namespace Skirmora
