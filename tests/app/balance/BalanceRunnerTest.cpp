/*
 * Checks the two halves of a balance run: expanding options into an ordered job list, and playing
 * such a list on several threads. Fake play and progress callbacks take the place of the game, so
 * thread use, result order and progress counts can be observed directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "app/balance/BalanceRunner.h"

namespace {

using app::BalanceJob;
using app::BalanceRun;

TEST(BalanceRunner, JobsCoverEveryLevelBotAndSeedLevelByLevel) {
    app::BalanceOptions o;
    o.firstLevel = 2;
    o.lastLevel = 4;
    o.bots = {"greedy", "idle"};
    o.seeds = 3;
    auto jobs = app::BalanceRunner::Jobs(o);
    ASSERT_EQ(jobs.size(), 18u);
    EXPECT_EQ(jobs.front().level, 2);
    EXPECT_EQ(jobs.front().bot, "greedy");
    EXPECT_EQ(jobs.front().seed, 1u);
    // Seeds vary fastest, then bots, then levels: with 3 seeds the second bot begins at index 3,
    // and with 2 bots level 3 begins at index 6.
    EXPECT_EQ(jobs[3].bot, "idle");
    EXPECT_EQ(jobs[6].level, 3);
    EXPECT_EQ(jobs.back().level, 4);
    EXPECT_EQ(jobs.back().seed, 3u);
    std::set<std::tuple<int, std::string, unsigned>> distinct;
    for (const auto& j : jobs) distinct.insert({j.level, j.bot, j.seed});
    EXPECT_EQ(distinct.size(), jobs.size());
}

TEST(BalanceRunner, PlaysEachJobOnceOnAtMostTheWorkersAndKeepsTheJobOrder) {
    std::vector<BalanceJob> jobs;
    for (int i = 0; i < 25; ++i) jobs.push_back({i + 1, "random", 1});
    for (int workers : {1, 3, 40}) {
        std::atomic<int> running{0}, most{0}, calls{0};
        std::mutex m;
        std::set<int> workerIds;
        std::vector<int> progress;
        auto runs = app::BalanceRunner::Run(
            jobs, workers,
            [&](const BalanceJob& job, int worker) {
                const int now = ++running;
                // Raises the recorded maximum without a lock. A failed exchange reloads seen, so
                // the loop ends once this thread has stored its count or another has stored one at
                // least as high.
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                {
                    std::lock_guard lock(m);
                    workerIds.insert(worker);
                }
                // Keeps the job busy long enough for others to overlap it; instant jobs might
                // leave the maximum at 1 whatever the worker count.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++calls;
                --running;
                BalanceRun r;
                r.played = true;
                // Marks the result with its job's level, so a run stored in the wrong slot shows
                // up below.
                r.result.level = job.level * 10;
                return r;
            },
            [&](int done, int total) {
                EXPECT_EQ(total, 25);
                // Takes no lock, so it relies on Run making its progress calls one at a time.
                progress.push_back(done);
            });
        EXPECT_EQ(calls.load(), 25) << workers;
        // With 40 workers for 25 jobs the bound is 25, for running jobs and worker numbers alike.
        EXPECT_LE(most.load(), std::min(workers, 25)) << workers;
        for (int w : workerIds) EXPECT_LT(w, std::min(workers, 25)) << workers;
        ASSERT_EQ(runs.size(), 25u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].job.level, jobs[i].level);
            EXPECT_EQ(runs[i].result.level, jobs[i].level * 10);
        }
        ASSERT_EQ(progress.size(), 25u);
        for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], static_cast<int>(i) + 1);
    }
}

}  // namespace
