/*
 * Enters the UI component types in the type registry under fixed names, then publishes the member
 * functions that content may wire as actions. Reading a WiredCallback looks its actions up by
 * these names, so this has to run before any content that uses them is read; an action not found
 * then is reported and its call dropped.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WiredCallback.h"

namespace engine {

void RegisterUiTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<StyledText>("StyledText");
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<Slider>("Slider");
    r.RegisterComponent<ScrollRect>("ScrollRect");
    r.RegisterComponent<LayoutElement>("LayoutElement");
    r.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    r.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<EventTrigger>("EventTrigger");
    r.RegisterComponent<RectMask>("RectMask");
    r.RegisterComponent<Mask>("Mask");

    // The template argument decides what the action runs on: SceneObject means the target object
    // itself, another type the first matching component on it. The name is only a lookup key and
    // is not parsed.
    RegisterAction<SceneObject>("SceneObject.SetActive", &SceneObject::SetActive);
    // The argument type is deduced from the member function, so changing a setter's parameter also
    // changes which JSON its action accepts.
    RegisterAction<CanvasGroup>("CanvasGroup.SetAlpha", &CanvasGroup::SetAlpha);
    RegisterAction<CanvasGroup>("CanvasGroup.SetInteractable", &CanvasGroup::SetInteractable);
    RegisterAction<CanvasGroup>("CanvasGroup.SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
    RegisterAction<Button>("Button.SetInteractable", &Button::SetInteractable);
    RegisterAction<Slider>("Slider.SetValue", &Slider::SetValue);
    RegisterAction<ScrollRect>("ScrollRect.SetHorizontalNormalizedPosition",
                               &ScrollRect::SetHorizontalNormalizedPosition);
    RegisterAction<ScrollRect>("ScrollRect.SetVerticalNormalizedPosition",
                               &ScrollRect::SetVerticalNormalizedPosition);
    RegisterAction<ScrollRect>("ScrollRect.StopMovement", &ScrollRect::StopMovement);
    RegisterAction<Image>("Image.SetColor", &Image::SetColor);
    RegisterAction<Image>("Image.SetFillAmount", &Image::SetFillAmount);
    // SetText comes from TextGraphic, but the target is searched for a Text, so an object with
    // only a StyledText does not match.
    RegisterAction<Text>("Text.SetText", &Text::SetText);
}

}  // namespace engine
