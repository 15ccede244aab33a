/*
 * Reduces the runs of one bot on one level to a single record of counts, a win rate, medians and a
 * 90th percentile. One pass splits the runs into played and failed ones and gathers a column of
 * numbers per figure from the played ones. The columns then go through Median and Percentile,
 * which take their vector by value, so sorting leaves the caller's order alone.
 */
#include "app/balance/BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace app {

double BalanceStats::Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double BalanceStats::Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Ten values at p = 90 give rank 9, so index 8; five values give ceil(4.5) = 5, the largest.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(v.size()));
    // Rank 0 (p = 0) is caught before the subtraction, which would wrap around in an unsigned
    // type.
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return v[std::min(index, v.size() - 1)];
}

BotLevelStats BalanceStats::Of(const std::vector<BalanceRun>& runs) {
    BotLevelStats s;
    std::vector<double> seconds, health, deployed, spent, left, killed, taken;
    for (const auto& run : runs) {
        // Done before the played check because a played run can carry a failure text too.
        if (!run.failure.empty() &&
            std::find(s.failures.begin(), s.failures.end(), run.failure) == s.failures.end())
            s.failures.push_back(run.failure);
        if (!run.played) {
            ++s.failed;
            continue;
        }
        const auto& r = run.result;
        ++s.runs;
        if (r.result == "victory")
            ++s.wins;
        else if (r.result == "defeat")
            ++s.defeats;
        else
            ++s.timeouts;
        seconds.push_back(r.gameSeconds);
        health.push_back(r.playerBaseHealth);
        deployed.push_back(r.unitsDeployed);
        spent.push_back(r.energySpent);
        left.push_back(r.energyLeft);
        killed.push_back(r.enemiesKilled);
        taken.push_back(r.basesTaken);
    }
    // Failed runs do not lower the rate: 3 wins in 4 played runs give 0.75, however many others
    // failed.
    s.winRate = s.runs > 0 ? static_cast<double>(s.wins) / s.runs : 0.0;
    s.medianSeconds = Median(seconds);
    s.p90Seconds = Percentile(seconds, 90);
    s.medianBaseHealth = Median(health);
    s.medianDeployed = Median(deployed);
    s.medianEnergySpent = Median(spent);
    s.medianEnergyLeft = Median(left);
    s.medianKilled = Median(killed);
    s.medianBasesTaken = Median(taken);
    return s;
}

}  // namespace app
