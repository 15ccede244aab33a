#pragma once
#include <random>

#include "app/bots/Bot.h"

namespace app {

// Taps during a battle at random, from its own seeded generator so the game's stays untouched:
// anywhere on the screen, on a random card or on a random lane. A battle its taps paused it
// resumes with the control the paused HUD shows, as a person would. It goes through the screens
// as every bot does, so a run gets from level to level.
class RandomBot : public Bot {
public:
    explicit RandomBot(unsigned seed) : rng_(seed) {}
    std::string_view Name() const override { return "random"; }

protected:
    void Battle(Turn& turn) override;

private:
    std::mt19937 rng_;
};

}  // namespace app
