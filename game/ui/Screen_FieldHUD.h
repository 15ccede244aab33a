#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/FieldUnitCard.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The field battle's overlay: level, mission, energy, the level's hint, the pause button and a
// card per deck unit; the tapped card is the kind the field deploys. The health bars show while
// it is enabled.
class Screen_FieldHUD : public StageScreen {
public:
    engine::Ref<engine::TextGraphic> txtLevel;
    engine::Ref<engine::TextGraphic> txtMission;
    engine::Ref<engine::TextGraphic> txtEnergy;
    engine::Ref<engine::TextGraphic> txtHint;
    engine::Ref<Skirmora::UIButton> pauseBtn;
    engine::Ref<engine::SceneObject> playingObject;
    engine::Ref<engine::SceneObject> pausedObject;
    std::vector<engine::Ref<FieldUnitCard>> cards;

    void Display() override;
    bool Paused() const { return _paused; }
    const std::vector<engine::Ref<FieldUnitCard>>& Cards() const { return cards; }

    static void Describe(engine::Fields<Screen_FieldHUD>& f) {
        StageScreen::Describe(f);
        f.Add("txtLevel", &Screen_FieldHUD::txtLevel)
            .Add("txtMission", &Screen_FieldHUD::txtMission)
            .Add("txtEnergy", &Screen_FieldHUD::txtEnergy)
            .Add("txtHint", &Screen_FieldHUD::txtHint)
            .Add("pauseBtn", &Screen_FieldHUD::pauseBtn)
            .Add("playingObject", &Screen_FieldHUD::playingObject)
            .Add("pausedObject", &Screen_FieldHUD::pausedObject)
            .Add("cards", &Screen_FieldHUD::cards);
    }

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pause_OnClick();
    void Card_OnSelect(FieldUnitCard* card);

    bool _paused = false;
    engine::ScopedConnection pauseClick_;
    std::vector<engine::ScopedConnection> cardClicks_;
};

}  // namespace Skirmora::UI
