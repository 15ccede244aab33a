/*
 * Shows the lane save's level, gold and gems, and starts the battle on a click. NotifyUnlockedUnit
 * only stores a pointer; the next OnEnable hands the unit to the unlock popup and forgets it. A
 * unit reported while the screen is already enabled therefore waits for the following enable.
 */
#include "game/ui/Screen_Start.h"

#include <string>

#include "game/lane/GameManager.h"
#include "game/lane/PopupUnlock.h"
#include "game/lane/SaveManager.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void Screen_Start::OnEnable() {
    if (auto* button = btn_Start.Get())
        startClick_ = button->OnClick.Add(this, &Screen_Start::Btn_Start_OnClick);
    // Comes after the button is wired, so returning early here still leaves the start click
    // connected.
    if (!unitToUnlock) return;
    auto* ui = UIManager::Instance();
    if (auto* popup = ui ? ui->UnlockPopup() : nullptr) popup->Show(*unitToUnlock);
    // Cleared whether or not a popup was found, so a later enable does not announce it again.
    unitToUnlock = nullptr;
}

void Screen_Start::OnDisable() {
    startClick_.Disconnect();
}

void Screen_Start::Display() {
    StageScreen::Display();
    const auto& save = Pathrift::SaveManager::currentSave;
    SetText(txtLevel, "Level " + std::to_string(save.currentLevel));
    SetText(txtGoldAmount, std::to_string(save.currentGolds));
    SetText(txtGemAmount, std::to_string(save.currentGems));
}

void Screen_Start::NotifyUnlockedUnit(const Pathrift::UnitData& unlockedUnit) {
    unitToUnlock = &unlockedUnit;
}

// Hiding this screen from OnClickStart removes this handler while the button raises its click;
// the raise in progress still completes.
void Screen_Start::Btn_Start_OnClick() {
    OnClickStart.Raise();
    if (auto* game = Pathrift::GameManager::Instance()) game->StartGame();
}

}  // namespace Skirmora::UI
