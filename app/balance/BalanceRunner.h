#pragma once
#include <functional>
#include <vector>

#include "app/balance/BalanceTypes.h"

namespace app {

// Plays every job on `jobs` workers at once (each job independent of the others) and gives the
// runs back in the order of the jobs.
class BalanceRunner {
public:
    // Plays one job; `worker` (0 … jobs−1) tells the workers' folders apart.
    using Player = std::function<BalanceRun(const BalanceJob& job, int worker)>;
    // Called after each finished job, from one thread at a time.
    using Progress = std::function<void(int done, int total)>;

    // Every level of the range with every bot over seeds 1 … N, level by level.
    static std::vector<BalanceJob> Jobs(const BalanceOptions& options);
    static std::vector<BalanceRun> Run(const std::vector<BalanceJob>& jobs, int workers, const Player& play,
                                       const Progress& progress = {});
};

}  // namespace app
