/*
 * Adds gems and a card line to the level-end flow of the base class. levelGemWon keeps the plain
 * reward and afterRVGemWon the multiplied total, so FixClaim has to run before PayExtra reads that
 * total. The overrides let the base do its step first and then do their own part.
 */
#include "game/ui/Screen_LevelCompleted.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/services/Analytics.h"
#include "game/field/GameHelper.h"
#include "game/ui/Screen_FieldLevelEnd.h"

namespace Skirmora::UI {

void Screen_LevelCompleted::InitScreen(int coinReward, int gemReward) {
    levelGemWon = gemReward;
    // Equal to the plain reward until a claim is fixed, which makes the extra in PayExtra 0 by
    // default.
    afterRVGemWon = gemReward;
    if (UISmoothInt* gems = txt_scoreGem.Get()) {
        gems->SetPrefix("+");
        gems->SetValue(gemReward);
    }
    InitGold(coinReward);
}

void Screen_LevelCompleted::ShowCard(const CardReward& reward) {
    if (auto* t = txtCard.Get()) t->SetText(Screen_FieldLevelEnd::CardLine(reward));
}

void Screen_LevelCompleted::OnDisable() {
    LevelEndScreen::OnDisable();
    if (auto* t = txtCard.Get()) t->SetText("");
}

void Screen_LevelCompleted::ShowClaimAmounts(int m) {
    LevelEndScreen::ShowClaimAmounts(m);
    const std::string gems = std::to_string(levelGemWon * m);
    if (auto* t = txt_claimAmountGemRV.Get()) t->SetText(gems);
    if (auto* t = txt_claimAmountGemTicket.Get()) t->SetText(gems);
}

void Screen_LevelCompleted::FixClaim(int m) {
    LevelEndScreen::FixClaim(m);
    afterRVGemWon = levelGemWon * m;
}

void Screen_LevelCompleted::PayExtra(bool reportVideo, const std::string& itemId) {
    LevelEndScreen::PayExtra(reportVideo, itemId);
    if (UISmoothInt* gems = txt_scoreGem.Get()) {
        gems->SetPrefix("+");
        gems->SetValue(afterRVGemWon);
    }
    // Only the part above the plain reward is added: 5 gems at multiplier 3 show as 15 and add 10
    // here.
    const int extra = afterRVGemWon - levelGemWon;
    GameHelper::AddGems(extra);
    if (reportVideo)
        engine::Host::Current().System<engine::Analytics>().ResourceEvent(
            engine::ResourceFlowType::Source, "Gems", static_cast<float>(extra), "SpinWheel RV", itemId);
}

}  // namespace Skirmora::UI
