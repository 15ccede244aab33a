#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// A button that takes the player into the field mode (or, with toLanes, back to the lanes).
class FieldModeButton : public engine::Component {
public:
    engine::Ref<Skirmora::UIButton> button;
    bool toLanes = false;

    static void Describe(engine::Fields<FieldModeButton>& f) {
        f.Add("button", &FieldModeButton::button).Add("toLanes", &FieldModeButton::toLanes);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Button_OnClick();

    engine::ScopedConnection click_;  // while enabled
};

}  // namespace Skirmora::UI
