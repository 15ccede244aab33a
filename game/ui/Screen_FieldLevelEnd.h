#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/field/UnitCollection.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The field level's end: won or lost, the gold paid, the card won, and the continue button that
// brings the next field level (or the same one again after a loss).
class Screen_FieldLevelEnd : public StageScreen {
public:
    engine::Ref<engine::TextGraphic> txtTitle;
    engine::Ref<engine::TextGraphic> txtReward;
    engine::Ref<engine::TextGraphic> txtCard;
    engine::Ref<Skirmora::UIButton> btnContinue;

    // Called by the UI manager's level-end calls while the field mode is on. The gem reward is
    // not shown: paying it is the real level-end screens' business.
    void ShowResult(bool won, int goldReward, int gemReward);
    void ShowCard(const CardReward& reward);
    // What a level end says about the card it gave; empty for none.
    static std::string CardLine(const CardReward& reward);
    bool Won() const { return won_; }
    Skirmora::UIButton* ContinueButton() const { return btnContinue.Get(); }

    static void Describe(engine::Fields<Screen_FieldLevelEnd>& f) {
        StageScreen::Describe(f);
        f.Add("txtTitle", &Screen_FieldLevelEnd::txtTitle)
            .Add("txtReward", &Screen_FieldLevelEnd::txtReward)
            .Add("txtCard", &Screen_FieldLevelEnd::txtCard)
            .Add("btnContinue", &Screen_FieldLevelEnd::btnContinue);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Continue_OnClick();

    bool won_ = false;
    bool continued_ = false;  // one continue per level end
    engine::ScopedConnection continueClick_;
};

}  // namespace Skirmora::UI
