/*
 * Wires the five buttons once in Start and keeps the texts in step with GameSettings. A toggle or
 * purchase goes to the GameSettings instance and is followed by Refresh, which reads the values
 * back, so the panel holds no copy of its own that could drift.
 */
#include "game/ui/SettingsPanel.h"

#include <string>

#include "game/ui/GameSettings.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
const char* OnOff(bool on) {
    return on ? "On" : "Off";
}
}  // namespace

void SettingsPanel::Start() {
    // Pairs each button with its handler. The row index also picks the slot in clicks_, so a sixth
    // row needs a larger array there. A button that is not set leaves its slot unconnected.
    const std::pair<const engine::Ref<UIButton>*, void (SettingsPanel::*)()> wiring[] = {
        {&btnOpen, &SettingsPanel::Open},
        {&btnClose, &SettingsPanel::Close},
        {&btnSound, &SettingsPanel::BtnSound_OnClick},
        {&btnVibration, &SettingsPanel::BtnVibration_OnClick},
        {&btnNoAds, &SettingsPanel::BtnNoAds_OnClick}};
    for (std::size_t i = 0; i < std::size(wiring); ++i)
        if (UIButton* button = wiring[i].first->Get())
            clicks_[i] = button->OnClick.Add(this, wiring[i].second);
    Refresh();
}

void SettingsPanel::Open() {
    // Done before showing, so settings changed elsewhere while the panel was hidden are already in
    // the texts.
    Refresh();
    if (auto* p = panel.Get()) p->SetActive(true);
}

void SettingsPanel::Close() {
    if (auto* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::Refresh() {
    SetText(txtSound, std::string("Sound: ") + OnOff(GameSettings::SoundsEnabled()));
    SetText(txtVibration, std::string("Vibration: ") + OnOff(GameSettings::VibrationsEnabled()));
    SetText(txtNoAds, GameSettings::GotNoAds() ? "No ads: yours" : "No ads");
    if (UIButton* button = btnNoAds.Get()) button->Enable(!GameSettings::GotNoAds());
}

void SettingsPanel::BtnSound_OnClick() {
    // Without an instance nothing changes and Refresh merely writes the same state again.
    if (GameSettings* settings = GameSettings::Instance())
        settings->SetSoundsEnabled(!GameSettings::SoundsEnabled());
    Refresh();
}

void SettingsPanel::BtnVibration_OnClick() {
    if (GameSettings* settings = GameSettings::Instance())
        settings->SetVibrationsEnabled(!GameSettings::VibrationsEnabled());
    Refresh();
}

void SettingsPanel::BtnNoAds_OnClick() {
    if (GameSettings* settings = GameSettings::Instance()) settings->BuyNoAds();
    Refresh();
}

}  // namespace Skirmora::UI
