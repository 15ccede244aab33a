/*
 * Cycles the battle speed on each tap and hands it to the engine as a step count, with the lane
 * save as the place where the choice is kept.
 */
#include "game/lane/SpeedSwitch.h"

#include "engine/core/Time.h"
#include "game/lane/SaveManager.h"

namespace Pathrift {

int SpeedSwitch::Next(int speed) {
    // Anything but 1 or 2 goes to 1, so an odd saved value such as 3 is mended by the next tap.
    return speed == 1 ? 2 : speed == 2 ? 4 : 1;
}

std::string SpeedSwitch::Caption(int speed) {
    return "\u00d7" + std::to_string(speed);
}

void SpeedSwitch::OnEnable() {
    Apply(SaveManager::currentSave.gameSpeed);
    if (auto* b = button.Get()) click_ = b->OnClick.Add(this, &SpeedSwitch::Button_OnClick);
}

void SpeedSwitch::OnDisable() {
    click_.Disconnect();
    // Only the engine returns to 1; the saved speed is left alone, so the next OnEnable brings it
    // back.
    engine::Time::SetStepsPerFrame(1);
}

void SpeedSwitch::Button_OnClick() {
    auto& save = SaveManager::currentSave;
    save.gameSpeed = Next(save.gameSpeed);
    Apply(save.gameSpeed);
}

void SpeedSwitch::Apply(int speed) {
    engine::Time::SetStepsPerFrame(speed);
    if (auto* text = label.Get()) text->SetText(Caption(engine::Time::StepsPerFrame()));
}

}  // namespace Pathrift
