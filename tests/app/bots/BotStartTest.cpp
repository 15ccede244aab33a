#include <gtest/gtest.h>

#include "app/bots/Bot.h"

namespace {

TEST(BotStart, TheSeedSetsHowLongThePlayerWaitsBeforePressingStart) {
    struct Case {
        unsigned seed;
        double seconds;
    };
    for (const auto& c :
         {Case{1, 0.0}, Case{2, 0.1}, Case{11, 1.0}, Case{20, 1.9}, Case{21, 0.0}, Case{0, 1.5}})
        EXPECT_NEAR(app::Bot::StartHesitation(c.seed), c.seconds, 1e-9) << "seed " << c.seed;
}

}  // namespace
