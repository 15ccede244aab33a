/*
 * Pins down the statistics drawn from balance runs: median, percentile, and the summary that sorts
 * runs into outcomes. The summary takes its figures from runs that were played, while failure
 * texts are gathered from played and unplayed runs alike.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/balance/BalanceStats.h"

namespace {

using app::BalanceRun;
using app::BalanceStats;

BalanceRun Played(const char* result, double seconds, int base) {
    BalanceRun r;
    r.played = true;
    r.result.result = result;
    r.result.gameSeconds = seconds;
    r.result.playerBaseHealth = base;
    // Ties deployments to base health, so one argument sets both: health 80 gives 8 units.
    r.result.unitsDeployed = base / 10;
    return r;
}

TEST(BalanceStats, MedianAndNearestRankPercentile) {
    struct Case {
        std::vector<double> values;
        double median, p90;
    };
    // The percentile is a value from the list, not an interpolation: 90% of 11 values is 9.9,
    // rounded up to rank 10. The median of an even count averages the middle two, so {4, 1} gives
    // 2.5. Input need not be sorted, and an empty list gives 0.
    for (const auto& c : std::vector<Case>{{{}, 0, 0},
                                           {{7}, 7, 7},
                                           {{4, 1}, 2.5, 4},
                                           {{3, 1, 2}, 2, 3},
                                           {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 55, 90},
                                           {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 6, 10}}) {
        EXPECT_DOUBLE_EQ(BalanceStats::Median(c.values), c.median) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(BalanceStats::Percentile(c.values, 90), c.p90) << c.values.size() << " values";
    }
    EXPECT_DOUBLE_EQ(BalanceStats::Percentile({5, 1, 3}, 0), 1);
    EXPECT_DOUBLE_EQ(BalanceStats::Percentile({5, 1, 3}, 100), 5);
}

TEST(BalanceStats, CountsOutcomesAndLeavesRunsWithoutAResultOutOfTheFigures) {
    BalanceRun failed;
    failed.failure = "the player process died of signal 11";
    BalanceRun timedOut = Played("timeout", 600, 40);
    // A timeout carries a failure text and still counts as a played run.
    timedOut.failure = "level 3 ran past 10 game minute(s)";
    auto s = BalanceStats::Of({Played("victory", 60, 100), Played("defeat", 30, 0), Played("victory", 90, 80),
                               timedOut, failed, failed});
    EXPECT_EQ(s.runs, 4);
    EXPECT_EQ(s.failed, 2);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(s.defeats, 1);
    EXPECT_EQ(s.timeouts, 1);
    EXPECT_DOUBLE_EQ(s.winRate, 0.5);
    // The four played runs last 30, 60, 90 and 600 s: the median is (60 + 90) / 2 = 75, and the
    // 90th percentile takes rank 4, rounded up from 3.6.
    EXPECT_DOUBLE_EQ(s.medianSeconds, 75);
    EXPECT_DOUBLE_EQ(s.p90Seconds, 600);
    EXPECT_DOUBLE_EQ(s.medianBaseHealth, 60);  // the defeat's 0 counts
    EXPECT_DOUBLE_EQ(s.medianDeployed, 6);
    ASSERT_EQ(s.failures.size(), 2u);  // each text once
    EXPECT_EQ(s.failures[0], timedOut.failure);
    // With no played run the rate is 0 instead of a division by zero.
    EXPECT_EQ(BalanceStats::Of({failed}).winRate, 0);
}

}  // namespace
