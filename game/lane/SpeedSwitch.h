#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Pathrift {

// The battle HUD's speed button: ×1, ×2, ×4, then ×1 again. The speed is the number of fixed
// steps a front end runs per displayed frame, so game time and real time (energy, animations)
// speed up together and a battle plays out the same at every speed. It is kept in the lane
// record and holds while the switch is enabled; menus and result screens run at ×1.
class SpeedSwitch : public engine::Component {
public:
    engine::Ref<Skirmora::UIButton> button;
    engine::Ref<engine::TextGraphic> label;  // shows the speed, "×2"

    // The speed after a tap at `speed`.
    static int Next(int speed);
    static std::string Caption(int speed);

    static void Describe(engine::Fields<SpeedSwitch>& f) {
        f.Add("button", &SpeedSwitch::button).Add("label", &SpeedSwitch::label);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Button_OnClick();
    void Apply(int speed);

    engine::ScopedConnection click_;  // while enabled
};

}  // namespace Pathrift
