#include "game/ui/FieldModeButton.h"

#include "game/field/FieldLevelManager.h"
#include "game/ui/TabsManager.h"

namespace Skirmora::UI {

void FieldModeButton::OnEnable() {
    if (auto* b = button.Get()) click_ = b->OnClick.Add(this, &FieldModeButton::Button_OnClick);
}

void FieldModeButton::OnDisable() {
    click_.Disconnect();
}

void FieldModeButton::Button_OnClick() {
    // With a tab bar the way goes through its pages, so that the bar follows.
    if (auto* tabs = TabsManager::Instance()) {
        const auto& pages = tabs->ScreensTabs();
        if (UI::TabScreen* page = toLanes ? pages.stageScreen.Get() : pages.fieldScreen.Get()) {
            tabs->DisplayTabScreen(*page, false);
            return;
        }
    }
    auto* manager = Leveldesign::FieldLevelManager::Instance();
    if (!manager) return;
    if (toLanes)
        manager->LeaveFieldMode();
    else
        manager->EnterFieldMode();
}

}  // namespace Skirmora::UI
