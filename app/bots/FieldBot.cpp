/*
 * Decides what a field player does when it may act: nothing while the finger is busy, otherwise a
 * tap for the screen that is up, and the strategy's Battle only when no screen claimed the turn.
 * Screens are served in a fixed order, the popup first. A repeat time is stamped only after the
 * finger took the tap, so a refused tap is tried again on a later call.
 */
#include "app/bots/FieldBot.h"

#include "app/bots/FieldGreedyBot.h"
#include "app/bots/FieldRandomBot.h"

namespace app {

namespace {
// A level end's screen leaves when the next level is in; pressing again meanwhile does nothing.
constexpr double kContinueRepeat = 4.0;
constexpr double kStartRepeat = 1.0;
constexpr double kPopupRepeat = 0.5;
constexpr double kPopupGiveUp = 10.0;
}  // namespace

std::unique_ptr<FieldBot> FieldBot::Make(std::string_view name, unsigned seed) {
    if (name == "greedy") return std::make_unique<FieldGreedyBot>();
    if (name == "idle") return std::make_unique<FieldIdleBot>();
    if (name == "random") return std::make_unique<FieldRandomBot>(seed);
    return nullptr;
}

void FieldBot::Act(FieldTurn& turn) {
    if (!turn.finger.Ready()) return;
    if (Screens(turn)) return;
    if (turn.inBattle && turn.view.HudShown()) Battle(turn);
}

bool FieldBot::Screens(FieldTurn& turn) {
    const auto& view = turn.view;
    auto popup = view.UnlockPopup();
    if (!popup)
        popupSince_ = -1;
    else if (popupSince_ < 0)
        popupSince_ = turn.now;
    // popupSince_ keeps the first sighting until the popup is gone, so one seen at 30 s is tapped
    // until 40 s and then ignored, which gives the screens after it their turn.
    if (popup && turn.now - popupSince_ < kPopupGiveUp) {
        if (turn.now - lastPopupTap_ >= kPopupRepeat && turn.finger.Tap(*popup)) lastPopupTap_ = turn.now;
        return true;
    }
    if (view.LevelEndShown()) {
        if (auto button = view.ContinueButton(); button && turn.now - lastContinueTap_ >= kContinueRepeat)
            if (turn.finger.Tap(*button)) lastContinueTap_ = turn.now;
        // Claims the turn even without a tap, so no battle move is made while a level end is
        // shown.
        return true;
    }
    if (view.FieldStartShown()) {
        if (!turn.inBattle && turn.levelReady)
            if (auto button = view.StartButton(); button && turn.now - lastStartTap_ >= kStartRepeat)
                if (turn.finger.Tap(*button)) lastStartTap_ = turn.now;
        return true;
    }
    // The lane start screen: into the field mode.
    if (!turn.inBattle && !view.HudShown())
        if (auto button = view.FieldButton(); button && turn.now - lastFieldTap_ >= kStartRepeat) {
            if (turn.finger.Tap(*button)) lastFieldTap_ = turn.now;
            return true;
        }
    return false;
}

// The tap's effect shows up only in a later view, so the caller deploys on a later turn, once the
// card is reported selected. A card that cannot be reached gets no tap and gives false too.
bool FieldBot::SelectCard(FieldTurn& turn, const FieldGameView::Card& card) {
    if (card.selected) return true;
    if (card.tap) turn.finger.Tap(*card.tap);
    return false;
}

}  // namespace app
