/*
 * Presents one unit on a card and reports taps on it. Show stores the unit, and Refresh needs it
 * for the price, so until a unit is shown Refresh does nothing. A tap raises onSelect with the
 * card itself.
 */
#include "game/ui/FieldUnitCard.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::UI {

void FieldUnitCard::OnEnable() {
    if (auto* b = btnCard.Get()) click_ = b->OnClick.Add(this, &FieldUnitCard::Btn_OnClick);
}

void FieldUnitCard::OnDisable() {
    click_.Disconnect();
}

void FieldUnitCard::Show(const Units::UnitData* unit) {
    unit_ = unit;
    if (unit) {
        if (auto* t = txtName.Get()) t->SetText(unit->unitName);
        if (auto* t = txtPrice.Get()) t->SetText(std::to_string(unit->price));
        if (auto* icon = imgIcon.Get()) icon->SetSprite(unit->icon);
    }
    sceneObject().SetActive(unit != nullptr);
}

void FieldUnitCard::Refresh(bool selected, int energy) {
    auto* image = background.Get();
    if (!image || !unit_) return;
    // Selection wins over price. Otherwise, at a price of 50, an energy of 50 gives idleColor and
    // 49 gives unaffordableColor.
    image->SetColor(selected ? selectedColor : energy >= unit_->price ? idleColor : unaffordableColor);
}

void FieldUnitCard::Btn_OnClick() {
    if (unit_) onSelect.Raise(this);
}

}  // namespace Skirmora::UI
