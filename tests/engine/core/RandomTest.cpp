/*
 * Checks that reseeding with the same value replays the same integer draws, and that an integer
 * range excludes its upper bound while a float range may reach it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

TEST(Random, SameSeedSameSequenceAndBounds) {
    engine::Random::InitState(54);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 5));
    engine::Random::InitState(54);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 5), first[static_cast<std::size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);  // upper bound excluded
    }
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        float f = engine::Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        // The margin absorbs rounding in the length of a point near the rim.
        EXPECT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.f + 1e-6f);
    }
}
