#pragma once
#include "app/bots/Bot.h"

namespace app {

// Goes through the screens and never deploys: the opponent's scripts play against an empty
// lane.
class IdleBot : public Bot {
public:
    std::string_view Name() const override { return "idle"; }

protected:
    void Battle(Turn&) override {}
};

}  // namespace app
