/*
 * Lists the jobs and plays them on several threads that draw from one shared index. Each result
 * goes into the slot of its job, so the order of the runs does not depend on which finishes first.
 */
#include "app/balance/BalanceRunner.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace app {

std::vector<BalanceJob> BalanceRunner::Jobs(const BalanceOptions& o) {
    std::vector<BalanceJob> jobs;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level)
        for (const auto& bot : o.bots)
            for (int seed = 1; seed <= o.seeds; ++seed)
                jobs.push_back({level, bot, static_cast<unsigned>(seed)});
    return jobs;
}

std::vector<BalanceRun> BalanceRunner::Run(const std::vector<BalanceJob>& jobs, int workers,
                                           const Player& play, const Progress& progress) {
    std::vector<BalanceRun> runs(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex doneMutex;
    int done = 0;
    const int total = static_cast<int>(jobs.size());
    auto work = [&](int worker) {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            BalanceRun run = play(jobs[i], worker);
            run.job = jobs[i];
            // Taken only after the game, so games overlap while progress calls come one at a time
            // with a rising count.
            std::lock_guard lock(doneMutex);
            runs[i] = std::move(run);
            ++done;
            if (progress) progress(done, total);
        }
    };
    // With 8 workers and 3 jobs, 3 are used; without jobs, one finds nothing to do. The calling
    // thread is worker 0.
    const int n = std::clamp(workers, 1, std::max(1, total));
    std::vector<std::thread> threads;
    for (int w = 1; w < n; ++w) threads.emplace_back(work, w);
    work(0);
    for (auto& t : threads) t.join();
    return runs;
}

}  // namespace app
