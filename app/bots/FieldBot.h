#pragma once
#include <memory>
#include <string_view>

#include "app/bots/FieldFinger.h"
#include "app/bots/FieldGameView.h"

namespace app {

// What a field bot is given each time it may act.
struct FieldTurn {
    const FieldGameView& view;
    FieldFinger& finger;
    bool inBattle = false;
    bool levelReady = false;  // a field level is loaded that no battle has been fought on yet
    double now = 0;           // simulated seconds since the run began
};

// A built-in player of the field mode, acting only by tapping and dragging on the screen: the
// unlock popup, the lane start screen's way into the field, the field start button, the level
// end's continue button, and during a battle the cards and the field as its strategy says.
class FieldBot {
public:
    virtual ~FieldBot() = default;
    void Act(FieldTurn& turn);

    // The bot of that name ("greedy", "idle", "random"); nullptr for an unknown name.
    static std::unique_ptr<FieldBot> Make(std::string_view name, unsigned seed);

protected:
    virtual void Battle(FieldTurn& turn) = 0;
    // Taps the kind's card unless it is the selected one; true when it is selected already.
    static bool SelectCard(FieldTurn& turn, const FieldGameView::Card& card);

private:
    bool Screens(FieldTurn& turn);

    double lastStartTap_ = -1e9;
    double lastContinueTap_ = -1e9;
    double lastFieldTap_ = -1e9;
    double lastPopupTap_ = -1e9;
    double popupSince_ = -1;
};

// Never deploys.
class FieldIdleBot final : public FieldBot {
protected:
    void Battle(FieldTurn&) override {}
};

}  // namespace app
