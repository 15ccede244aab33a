#pragma once
#include "app/bots/FieldBot.h"

namespace app {

// Defends first: an opponent's unit near one of the player's bases gets the dearest affordable
// unit deployed between it and the base. Otherwise it saves up for the dearest card and sends
// it to the weakest base the mission asks for, just outside that base's zone, spreading its
// units along the front.
class FieldGreedyBot final : public FieldBot {
protected:
    void Battle(FieldTurn& turn) override;

private:
    int spread_ = 0;
};

}  // namespace app
