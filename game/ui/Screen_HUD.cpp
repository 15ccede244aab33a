/*
 * Shows the saved level and lets one button switch the game between paused and running. Enabling
 * and disabling the screen switches the health bar folder and the click connection, while _paused
 * changes only on a click.
 */
#include "game/ui/Screen_HUD.h"

#include <string>

#include "game/field/GameHelper.h"
#include "game/lane/SaveManager.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

namespace {
void ShowHealthBars(bool show) {
    auto* ui = UIManager::Instance();
    if (auto* folder = ui ? ui->healthBarFolder.Get() : nullptr) folder->SetActive(show);
}
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

void Screen_HUD::OnEnable() {
    ShowHealthBars(true);
    if (auto* button = pauseBtn.Get()) pauseClick_ = button->OnClick.Add(this, &Screen_HUD::Pause_OnClick);
}

void Screen_HUD::OnDisable() {
    ShowHealthBars(false);
    pauseClick_.Disconnect();
}

void Screen_HUD::Display() {
    StageScreen::Display();
    if (auto* text = txtLevel.Get())
        text->SetText("Level " + std::to_string(Pathrift::SaveManager::currentSave.currentLevel));
}

// A negative smooth duration switches the time scale at once.
void Screen_HUD::Pause_OnClick() {
    // Flipped first, because the pause call and both objects follow the new value. Until the first
    // click the two objects keep the state the scene gave them.
    _paused = !_paused;
    GameHelper::PauseGame(_paused, -1.f, {});
    SetActive(playingObject, !_paused);
    SetActive(pausedObject, _paused);
}

}  // namespace Skirmora::UI
