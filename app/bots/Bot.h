#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/bots/TouchScreen.h"

namespace app {

// What a bot is given each time it may act.
struct Turn {
    const GameView& view;
    TouchScreen& screen;
    DirectCallFallback& fallback;
    bool inBattle = false;
    // A level is loaded that no battle has been fought on yet.
    bool levelReady = false;
    double now = 0;         // simulated seconds since the run began (real time of the game)
    int unitsDeployed = 0;  // the player's units deployed in this battle so far
};

// A built-in player. It acts as a person does, by tapping the screen: the unlock popup, the
// result screens' continue button, the start button, and during a battle whatever its strategy
// taps. The game's own entry points are used only through the fallback, where the scene has
// nothing to tap.
class Bot {
public:
    virtual ~Bot() = default;
    virtual std::string_view Name() const = 0;

    void Act(Turn& turn);

    // The bot of that name ("greedy", "idle", "random"); nullptr for an unknown name.
    static std::unique_ptr<Bot> Make(std::string_view name, unsigned seed);
    static std::vector<std::string> Names();
    // The speed the bot sets with the HUD's speed switch during battles (1, 2 or 4); 0 (the
    // default) leaves the switch alone.
    void SetSpeed(int speed) { speed_ = speed; }
    // How long the player of that seed looks at the start screen before pressing start:
    // (seed − 1) mod 100 tenths of a second (the player looks every tenth). The battle then
    // begins at another point of the game's clocks (energy regeneration, unit updates), so a
    // hundred seeds of even a deterministic player are a hundred different games.
    static double StartHesitation(unsigned seed);

protected:
    // During a battle, after the screens had nothing to tap.
    virtual void Battle(Turn& turn) = 0;
    // Deploys the card's unit: taps its card (waiting while it is covered or hidden); through the
    // fallback when the scene has no cards, or when taps on them have never had any effect.
    bool Deploy(Turn& turn, const GameView::Card& card);
    bool CardsRespond() const { return cardsRespond_; }

private:
    bool Screens(Turn& turn);
    // Taps the speed switch until the game runs at the bot's speed.
    bool SetsSpeed(Turn& turn);
    // While a tutorial runs: taps what its steps may wait for, one thing a second.
    bool Tutorial(Turn& turn);
    // Whether the last card tap deployed anything; a few in a row that did not, before any did,
    // mean the cards are not wired to the game.
    void CheckCardTap(const Turn& turn);

    double lastStartTap_ = -1e9;
    double startHesitation_ = 0;
    double startShownSince_ = -1;
    double lastContinueTap_ = -1e9;
    double lastPopupTap_ = -1e9;
    double popupSince_ = -1;
    double lastTutorialTap_ = -1e9;
    int speed_ = 0;
    double lastSpeedTap_ = -1e9;
    std::size_t tutorialTaps_ = 0;
    bool cardTapPending_ = false;
    double cardTapAt_ = 0;
    int deployedBeforeTap_ = 0;
    int energyBeforeTap_ = 0;
    int ineffectiveCardTaps_ = 0;
    bool cardsRespond_ = true;
    bool cardsWorked_ = false;
};

}  // namespace app
