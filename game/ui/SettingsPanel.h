#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The settings window: btnOpen shows the panel, btnClose hides it; inside it sound and vibration
// switch on and off and "no ads" is granted, each through GameSettings. Sits on an object that
// stays active; the panel is its child.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<UIButton> btnOpen;
    engine::Ref<UIButton> btnClose;
    engine::Ref<UIButton> btnSound;
    engine::Ref<UIButton> btnVibration;
    engine::Ref<UIButton> btnNoAds;
    engine::Ref<engine::TextGraphic> txtSound;
    engine::Ref<engine::TextGraphic> txtVibration;
    engine::Ref<engine::TextGraphic> txtNoAds;

    void Open();
    void Close();
    // Writes the texts from the settings; the "no ads" button is disabled once granted.
    void Refresh();

    static void Describe(engine::Fields<SettingsPanel>& f) {
        f.Add("panel", &SettingsPanel::panel)
            .Add("btnOpen", &SettingsPanel::btnOpen)
            .Add("btnClose", &SettingsPanel::btnClose)
            .Add("btnSound", &SettingsPanel::btnSound)
            .Add("btnVibration", &SettingsPanel::btnVibration)
            .Add("btnNoAds", &SettingsPanel::btnNoAds)
            .Add("txtSound", &SettingsPanel::txtSound)
            .Add("txtVibration", &SettingsPanel::txtVibration)
            .Add("txtNoAds", &SettingsPanel::txtNoAds);
    }

protected:
    void Start() override;

private:
    void BtnSound_OnClick();
    void BtnVibration_OnClick();
    void BtnNoAds_OnClick();

    engine::ScopedConnection clicks_[5];
};

}  // namespace Skirmora::UI
