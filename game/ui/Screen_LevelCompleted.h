#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextGraphic.h"
#include "game/field/UnitCollection.h"
#include "game/ui/LevelEndScreen.h"
#include "game/ui/UISmoothInt.h"

namespace Skirmora::UI {

// The field level won: gold and gems, both multiplied by the wheel. Its claim costs no ticket.
class Screen_LevelCompleted : public LevelEndScreen {
public:
    engine::Ref<UISmoothInt> txt_scoreGem;
    engine::Ref<engine::TextGraphic> txt_claimAmountGemRV;
    engine::Ref<engine::TextGraphic> txt_claimAmountGemTicket;

    engine::Ref<engine::TextGraphic> txtCard;  // the card the level gave, until the screen goes

    void InitScreen(int coinReward, int gemReward);
    void ShowCard(const CardReward& reward);
    int LevelGemWon() const { return levelGemWon; }
    int AfterRVGemWon() const { return afterRVGemWon; }

    static void Describe(engine::Fields<Screen_LevelCompleted>& f) {
        LevelEndScreen::Describe(f);
        f.Add("txt_scoreGem", &Screen_LevelCompleted::txt_scoreGem)
            .Add("txt_claimAmountGemRV", &Screen_LevelCompleted::txt_claimAmountGemRV)
            .Add("txt_claimAmountGemTicket", &Screen_LevelCompleted::txt_claimAmountGemTicket)
            .Add("txtCard", &Screen_LevelCompleted::txtCard);
    }

protected:
    void OnDisable() override;
    void ShowClaimAmounts(int m) override;
    void FixClaim(int m) override;
    void PayExtra(bool reportVideo, const std::string& itemId) override;

private:
    int levelGemWon = 1;
    int afterRVGemWon = 1;
};

}  // namespace Skirmora::UI
