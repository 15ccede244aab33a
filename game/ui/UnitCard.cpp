/*
 * Fills a unit's card from its data and save record, and passes clicks on the level-up button on
 * as onLevelUp while the card is enabled.
 */
#include "game/ui/UnitCard.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/ui/UIUtils.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void UnitCard::OnEnable() {
    if (UIButton* button = btnLevelUp.Get())
        click_ = button->OnClick.Add(this, &UnitCard::BtnLevelUp_OnClick);
}

void UnitCard::OnDisable() {
    // Pairs with the connection made in OnEnable, so that a disabled card does not report clicks.
    click_.Disconnect();
}

void UnitCard::Show(const Units::UnitData& unit, const UnitSaveData& record, const RarityColorSO* colors,
                    int price, int gold) {
    // Only the address is kept, so the unit must outlive the card's use of it.
    unit_ = &unit;
    sceneObject().SetActive(true);
    if (auto* rarity = imgRarity.Get(); rarity && colors) rarity->SetColor(colors->GetColor(unit.rarity));
    if (auto* icon = imgIcon.Get()) icon->SetSprite(unit.icon);
    SetText(txtName, unit.unitName);
    SetText(txtLevel, "Level " + std::to_string(record.currentLevel));
    SetText(txtCount, "x " + UIUtils::KiloFormat(record.cardsCount));
    SetText(txtLevelUpPrice, UIUtils::KiloFormat(price));
    // With a price of 100, 100 gold enables the button and 99 does not.
    if (UIButton* button = btnLevelUp.Get()) button->Enable(gold >= price);
}

}  // namespace Skirmora::UI
