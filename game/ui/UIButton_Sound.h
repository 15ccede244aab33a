#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/ui/UIButton.h"

namespace Skirmora {

// Listens to the press and click of the button on its object while enabled. The handlers play
// nothing: a button's click sound is its sound group (UIButton::sound); the clips and the volume
// are kept for the designers.
class UIButton_Sound : public engine::Component {
public:
    std::vector<const engine::AudioClip*> downClips;
    std::vector<const engine::AudioClip*> clickClips;
    float volume = 1.f;

    UIButton* Button() const { return UIbutton.Get(); }

    static void Describe(engine::Fields<UIButton_Sound>& f) {
        f.Add("downClips", &UIButton_Sound::downClips)
            .Add("clickClips", &UIButton_Sound::clickClips)
            .Add("volume", &UIButton_Sound::volume);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UIbutton_OnClick() {}
    void UIbutton_OnDown() {}

    engine::Ref<UIButton> UIbutton;
    engine::ScopedConnection click_, down_;  // while enabled
};

}  // namespace Skirmora
