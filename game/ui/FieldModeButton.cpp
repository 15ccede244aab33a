#include "game/ui/FieldModeButton.h"

#include "game/field/FieldLevelManager.h"

namespace Skirmora::UI {

void FieldModeButton::OnEnable() {
    if (auto* b = button.Get()) click_ = b->OnClick.Add(this, &FieldModeButton::Button_OnClick);
}

void FieldModeButton::OnDisable() {
    click_.Disconnect();
}

void FieldModeButton::Button_OnClick() {
    auto* manager = Leveldesign::FieldLevelManager::Instance();
    if (!manager) return;
    if (toLanes)
        manager->LeaveFieldMode();
    else
        manager->EnterFieldMode();
}

}  // namespace Skirmora::UI
