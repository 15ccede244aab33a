#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The screen before a field battle: the field record's level, arena, gold and gems, the start
// button and the way back to the lanes (a FieldModeButton on its own button).
class Screen_FieldStart : public StageScreen {
public:
    engine::Ref<engine::TextGraphic> txtLevel;
    engine::Ref<engine::TextGraphic> txtArena;
    engine::Ref<engine::TextGraphic> txtGoldAmount;
    engine::Ref<engine::TextGraphic> txtGemAmount;
    engine::Ref<Skirmora::UIButton> btn_Start;

    // The texts are written here, from the field record.
    void Display() override;
    Skirmora::UIButton* StartButton() const { return btn_Start.Get(); }

    static void Describe(engine::Fields<Screen_FieldStart>& f) {
        StageScreen::Describe(f);
        f.Add("txtLevel", &Screen_FieldStart::txtLevel)
            .Add("txtArena", &Screen_FieldStart::txtArena)
            .Add("txtGoldAmount", &Screen_FieldStart::txtGoldAmount)
            .Add("txtGemAmount", &Screen_FieldStart::txtGemAmount)
            .Add("btn_Start", &Screen_FieldStart::btn_Start);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Btn_Start_OnClick();

    engine::ScopedConnection startClick_;  // while enabled
};

}  // namespace Skirmora::UI
