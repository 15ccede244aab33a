/*
 * Shows a unit's icon and price on a card and turns button clicks into onSelect, raised with the
 * card itself so that the listener can read its index.
 */
#include "game/ui/UnitSelectorToggle.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/units/lane/UnitData.h"

namespace Skirmora::UI {

void UnitSelectorToggle::Awake() {
    screenAnimator = GetComponent<engine::ScreenAnimator>();
}

void UnitSelectorToggle::OnEnable() {
    if (auto* button = btnSelector.Get())
        selectorClick_ = button->OnClick.Add(this, &UnitSelectorToggle::BtnSelector_OnClick);
}

void UnitSelectorToggle::OnDisable() {
    selectorClick_.Disconnect();
}

void UnitSelectorToggle::InitToggleData(const Pathrift::UnitData& data) {
    if (auto* image = imgUnitIcon.Get()) image->SetSprite(data.icon);
    if (auto* text = txtUnitEnergy.Get()) text->SetText(std::to_string(data.price));
    // Comes last, so the card does not appear with the icon or price of an earlier unit.
    sceneObject().SetActive(true);
}

void UnitSelectorToggle::BtnSelector_OnClick() {
    onSelect.Raise(this);
}

}  // namespace Skirmora::UI
