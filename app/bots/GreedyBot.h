#pragma once
#include "app/bots/Bot.h"

namespace app {

// Defends first, then pushes: it selects the lane where the opponent's units have come closest
// to the player's base, or, with none on the way, the lane whose enemy base is weakest; then it
// deploys the most expensive unit the energy pays for. With no threat it saves up for the
// deck's most expensive unit.
class GreedyBot : public Bot {
public:
    std::string_view Name() const override { return "greedy"; }

protected:
    void Battle(Turn& turn) override;
};

}  // namespace app
