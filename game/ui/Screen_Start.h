#pragma once
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Pathrift {
class UnitData;
}

namespace Skirmora::UI {

// The screen between battles: the saved level, gold and gems, and the start button. A unit
// unlocked by the level just won is announced by the unlock popup the next time it is enabled.
class Screen_Start : public StageScreen {
public:
    engine::Ref<engine::TextGraphic> txtLevel;
    engine::Ref<engine::TextGraphic> txtGoldAmount;
    engine::Ref<engine::TextGraphic> txtGemAmount;
    engine::Ref<engine::RectTransform> battleDeckContainer;  // not read
    int minDeckUnits = 3;                                    // not read

    // Raised by the start button before the battle starts.
    engine::Event<> OnClickStart;

    // The texts are written here only, from the save record.
    void Display() override;
    // Replaces any unit still waiting to be announced.
    void NotifyUnlockedUnit(const Pathrift::UnitData& unlockedUnit);
    const Pathrift::UnitData* UnitToUnlock() const { return unitToUnlock; }
    Skirmora::UIButton* StartButton() const { return btn_Start.Get(); }

    static void Describe(engine::Fields<Screen_Start>& f) {
        StageScreen::Describe(f);
        f.Add("btn_Start", &Screen_Start::btn_Start)
            .Add("txtLevel", &Screen_Start::txtLevel)
            .Add("txtGoldAmount", &Screen_Start::txtGoldAmount)
            .Add("txtGemAmount", &Screen_Start::txtGemAmount)
            .Add("battleDeckContainer", &Screen_Start::battleDeckContainer)
            .Add("minDeckUnits", &Screen_Start::minDeckUnits);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<Skirmora::UIButton> btn_Start;

private:
    void Btn_Start_OnClick();

    // An asset, alive as long as the asset database.
    const Pathrift::UnitData* unitToUnlock = nullptr;
    engine::ScopedConnection startClick_;  // while enabled
};

}  // namespace Skirmora::UI
