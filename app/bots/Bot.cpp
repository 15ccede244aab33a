#include "app/bots/Bot.h"

#include "app/bots/GreedyBot.h"
#include "app/bots/IdleBot.h"
#include "app/bots/RandomBot.h"
#include "game/units/lane/UnitData.h"

namespace app {

namespace {
// A result screen leaves 1.5 s after its continue button; pressing again meanwhile would ask
// for the next level twice.
constexpr double kContinueRepeat = 4.0;
constexpr double kStartRepeat = 1.0;
constexpr double kPopupRepeat = 0.5;
constexpr double kPopupGiveUp = 10.0;
constexpr double kTutorialRepeat = 1.0;
// A speed switch answers on the tap's release; its label shows the new speed at once.
constexpr double kSpeedRepeat = 0.5;
// A deployment shows within this time after the card's tap.
constexpr double kCardEffectSeconds = 0.5;
constexpr int kIneffectiveCardTaps = 5;
}  // namespace

std::unique_ptr<Bot> Bot::Make(std::string_view name, unsigned seed) {
    std::unique_ptr<Bot> bot;
    if (name == "greedy") bot = std::make_unique<GreedyBot>();
    if (name == "idle") bot = std::make_unique<IdleBot>();
    if (name == "random") bot = std::make_unique<RandomBot>(seed);
    if (bot) bot->startHesitation_ = StartHesitation(seed);
    return bot;
}

double Bot::StartHesitation(unsigned seed) {
    return static_cast<double>((seed - 1u) % 100u) * 0.1;
}

std::vector<std::string> Bot::Names() {
    return {"greedy", "idle", "random"};
}

void Bot::Act(Turn& turn) {
    CheckCardTap(turn);
    if (!turn.screen.Ready()) return;
    if (Screens(turn)) return;
    if (turn.inBattle && SetsSpeed(turn)) return;
    if (turn.inBattle && Tutorial(turn)) return;
    if (turn.inBattle) Battle(turn);
}

bool Bot::Tutorial(Turn& turn) {
    const auto& view = turn.view;
    if (!view.TutorialShown() || turn.now - lastTutorialTap_ < kTutorialRepeat) return false;
    // A step waits for one of its buttons or for a lane: the hint's buttons first, then each
    // lane in turn.
    const auto& buttons = view.TutorialButtons();
    const auto& lanes = view.Lanes();
    const std::size_t choices = buttons.size() + lanes.size();
    if (choices == 0) return false;
    const std::size_t pick = tutorialTaps_++ % choices;
    std::optional<glm::vec2> at;
    if (pick < buttons.size())
        at = buttons[pick];
    else
        at = view.LaneTap(*lanes[pick - buttons.size()].lane);
    if (!at || !turn.screen.Tap(*at)) return false;
    lastTutorialTap_ = turn.now;
    return true;
}

bool Bot::SetsSpeed(Turn& turn) {
    // The switch's place is asked for last: finding it casts a ray through the UI.
    if (speed_ == 0 || turn.view.Speed() == speed_ || turn.now - lastSpeedTap_ < kSpeedRepeat) return false;
    const auto button = turn.view.SpeedButton();
    if (!button) return false;
    if (!turn.screen.Tap(*button)) return false;
    lastSpeedTap_ = turn.now;
    return true;
}

bool Bot::Screens(Turn& turn) {
    const auto& view = turn.view;
    auto popup = view.UnlockPopup();
    if (!popup)
        popupSince_ = -1;
    else if (popupSince_ < 0)
        popupSince_ = turn.now;
    // A popup that does not close within its time is not in the way of what lies behind it.
    if (popup && turn.now - popupSince_ < kPopupGiveUp) {
        // It ignores taps for its first seconds; a person taps again.
        if (turn.now - lastPopupTap_ >= kPopupRepeat && turn.screen.Tap(*popup)) lastPopupTap_ = turn.now;
        return true;
    }
    if (view.ResultScreenShown()) {
        if (auto button = view.ContinueButton(); button && turn.now - lastContinueTap_ >= kContinueRepeat)
            if (turn.screen.Tap(*button)) lastContinueTap_ = turn.now;
        return true;
    }
    if (!turn.inBattle && turn.levelReady && view.StartScreenShown()) {
        if (startShownSince_ < 0) startShownSince_ = turn.now;
        if (turn.now - startShownSince_ < startHesitation_) return true;
        if (auto button = view.StartButton(); button && turn.now - lastStartTap_ >= kStartRepeat)
            if (turn.screen.Tap(*button)) lastStartTap_ = turn.now;
        return true;
    }
    startShownSince_ = -1;
    return false;
}

void Bot::CheckCardTap(const Turn& turn) {
    if (!cardTapPending_ || turn.now - cardTapAt_ < kCardEffectSeconds) return;
    cardTapPending_ = false;
    const bool deployed = turn.unitsDeployed > deployedBeforeTap_ || turn.view.Energy() < energyBeforeTap_;
    if (deployed) cardsWorked_ = true;
    ineffectiveCardTaps_ = deployed ? 0 : ineffectiveCardTaps_ + 1;
    // Cards that have deployed once are wired; a miss then was the game's own refusal.
    if (!cardsWorked_ && ineffectiveCardTaps_ >= kIneffectiveCardTaps) cardsRespond_ = false;
}

bool Bot::Deploy(Turn& turn, const GameView::Card& card) {
    if (cardsRespond_)
        if (auto at = turn.view.CardTap(card)) {
            if (cardTapPending_ || !turn.screen.Tap(*at)) return false;
            // A tap the game refuses, for a crowded lane start or too little energy, says nothing
            // about the card.
            if (turn.view.DeploymentBlocked() || (card.unit && card.unit->price > turn.view.Energy()))
                return true;
            cardTapPending_ = true;
            cardTapAt_ = turn.now;
            deployedBeforeTap_ = turn.unitsDeployed;
            energyBeforeTap_ = turn.view.Energy();
            return true;
        }
    // A card that is there but covered or hidden is waited for, as a person would.
    if (cardsRespond_ && turn.view.HasCards()) return false;
    return card.unit && turn.fallback.Deploy(*card.unit);
}

}  // namespace app
