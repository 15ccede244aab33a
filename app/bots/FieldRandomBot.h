#pragma once
#include <random>

#include "app/bots/FieldBot.h"

namespace app {

// Half of its turns it does something at random, from its own generator (the game's random
// stream is untouched): a tap anywhere, a random card, or a drag between two random points.
class FieldRandomBot final : public FieldBot {
public:
    explicit FieldRandomBot(unsigned seed) : rng_(seed) {}

protected:
    void Battle(FieldTurn& turn) override;

private:
    std::mt19937 rng_;
};

}  // namespace app
