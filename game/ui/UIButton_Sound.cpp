#include "game/ui/UIButton_Sound.h"

namespace Skirmora {

void UIButton_Sound::Awake() {
    UIbutton = GetComponent<UIButton>();
}

void UIButton_Sound::OnEnable() {
    if (UIButton* b = UIbutton.Get()) {
        b->OnClick.Add(this, &UIButton_Sound::UIbutton_OnClick);
        b->OnDown.Add(this, &UIButton_Sound::UIbutton_OnDown);
    }
}

void UIButton_Sound::OnDisable() {
    if (UIButton* b = UIbutton.Get()) {
        b->OnClick.Remove(this, &UIButton_Sound::UIbutton_OnClick);
        b->OnDown.Remove(this, &UIButton_Sound::UIbutton_OnDown);
    }
}

}  // namespace Skirmora
