#pragma once
#include <vector>

#include "app/balance/BalanceTypes.h"

namespace app {

// Turns the runs of one bot on one level into its figures.
class BalanceStats {
public:
    static BotLevelStats Of(const std::vector<BalanceRun>& runs);
    // Median of the values (the mean of the two middle ones for an even count); 0 for none.
    static double Median(std::vector<double> values);
    // The nearest-rank percentile p (0–100) of the values; 0 for none.
    static double Percentile(std::vector<double> values, double p);
};

}  // namespace app
