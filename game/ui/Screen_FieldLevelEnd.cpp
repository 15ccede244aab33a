/*
 * Fills in the texts of a field level's end and turns the continue button into a single request
 * for the next level. ShowResult begins a new level end: it blanks the card line and arms the
 * button again, so ShowCard has to come after it or its text is lost. The click handler is
 * connected from OnEnable until OnDisable.
 */
#include "game/ui/Screen_FieldLevelEnd.h"

#include <string>

#include "game/field/FieldLevelManager.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void Screen_FieldLevelEnd::OnEnable() {
    if (auto* button = btnContinue.Get())
        continueClick_ = button->OnClick.Add(this, &Screen_FieldLevelEnd::Continue_OnClick);
}

void Screen_FieldLevelEnd::OnDisable() {
    continueClick_.Disconnect();
}

// Only the gold, which the game manager has paid: nothing here pays the gem reward.
void Screen_FieldLevelEnd::ShowResult(bool won, int goldReward, int /*gemReward*/) {
    won_ = won;
    continued_ = false;
    SetText(txtTitle, won ? "VICTORY" : "DEFEAT");
    SetText(txtReward, "+" + std::to_string(goldReward) + " gold");
    SetText(txtCard, "");
}

void Screen_FieldLevelEnd::ShowCard(const CardReward& reward) {
    SetText(txtCard, CardLine(reward));
}

std::string Screen_FieldLevelEnd::CardLine(const CardReward& reward) {
    std::string line;
    switch (reward.kind) {
        case CardReward::Kind::NewUnit:
            line = "New unit: " + reward.unitName;
            break;
        case CardReward::Kind::LevelUp:
            line = reward.unitName + " reached level " + std::to_string(reward.level);
            break;
        // A count of 3 out of 5 needed reads as the unit's name followed by "card 3/5".
        case CardReward::Kind::Card:
            line = reward.unitName + " card " + std::to_string(reward.cardsCount) + "/" +
                   std::to_string(reward.cardsNeeded);
            break;
        case CardReward::Kind::None:
            break;
    }
    return line;
}

void Screen_FieldLevelEnd::Continue_OnClick() {
    if (continued_) return;
    // Set before calling out, so a further click does nothing until the next ShowResult, even if
    // the call itself leads to one.
    continued_ = true;
    if (auto* manager = Leveldesign::FieldLevelManager::Instance()) manager->NotifyLoadNextLevel();
}

}  // namespace Skirmora::UI
