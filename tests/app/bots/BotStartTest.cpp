/*
 * Checks how a bot's seed turns into its delay before pressing start.
 */
#include <gtest/gtest.h>

#include "app/bots/Bot.h"

namespace {

TEST(BotStart, TheSeedSetsHowLongThePlayerWaitsBeforePressingStart) {
    struct Case {
        unsigned seed;
        double seconds;
    };
    // Seeds 1 to 100 give 0.0 to 9.9 s in steps of 0.1, and 101 starts over. Seed 0 gives 9.5, as
    // an unsigned 0 - 1 wraps to 4294967295, which leaves 95 modulo 100.
    for (const auto& c : {Case{1, 0.0}, Case{2, 0.1}, Case{11, 1.0}, Case{21, 2.0}, Case{100, 9.9},
                          Case{101, 0.0}, Case{0, 9.5}})
        EXPECT_NEAR(app::Bot::StartHesitation(c.seed), c.seconds, 1e-9) << "seed " << c.seed;
}

}  // namespace
