#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The battle's overlay: the level caption and the pause button. While it is enabled the
// floating health bars are shown. The pause it sets outlives it: hidden while paused, the game
// stays paused and the next display still shows the paused look.
class Screen_HUD : public StageScreen {
public:
    engine::Ref<engine::TextGraphic> txtLevel;
    engine::Ref<engine::SceneObject> playingObject;  // shown while the game runs
    engine::Ref<engine::SceneObject> pausedObject;   // shown while it is paused
    engine::Ref<Skirmora::UIButton> pauseBtn;

    void Display() override;
    bool Paused() const { return _paused; }

    static void Describe(engine::Fields<Screen_HUD>& f) {
        StageScreen::Describe(f);
        f.Add("txtLevel", &Screen_HUD::txtLevel)
            .Add("playingObject", &Screen_HUD::playingObject)
            .Add("pausedObject", &Screen_HUD::pausedObject)
            .Add("pauseBtn", &Screen_HUD::pauseBtn);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pause_OnClick();

    bool _paused = false;
    engine::ScopedConnection pauseClick_;  // while enabled
};

}  // namespace Skirmora::UI
