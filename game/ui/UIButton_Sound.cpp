/*
 * Looks the button up once in Awake, then holds both connections from OnEnable to OnDisable, so a
 * disabled component hears neither event.
 */
#include "game/ui/UIButton_Sound.h"

namespace Skirmora {

void UIButton_Sound::Awake() {
    UIbutton = GetComponent<UIButton>();
}

void UIButton_Sound::OnEnable() {
    if (UIButton* b = UIbutton.Get()) {
        click_ = b->OnClick.Add(this, &UIButton_Sound::UIbutton_OnClick);
        down_ = b->OnDown.Add(this, &UIButton_Sound::UIbutton_OnDown);
    }
}

void UIButton_Sound::OnDisable() {
    click_.Disconnect();
    down_.Disconnect();
}

}  // namespace Skirmora
