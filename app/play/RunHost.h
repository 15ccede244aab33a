#pragma once
#include <chrono>
#include <cstdio>

#include "app/play/PlayTypes.h"
#include "engine/core/Host.h"

namespace app {

// The engine host of a headless run, started the one way both battle runners start it: a fresh
// host on the run's content, save folder and seed, the game's types registered and its state
// reset, the log emptied and the display set to the run's size. The run's wall clock starts
// with it.
class RunHost {
public:
    explicit RunHost(const PlayOptions& options);

    engine::Host& Engine() { return host_; }
    // Loads the main scene; when it does not load, the log is drained and the summary says so.
    bool LoadMain(PlaySummary& summary, std::FILE* log);
    // Wall-clock seconds since the host was made.
    double RealSeconds() const;

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    engine::Host host_;
};

}  // namespace app
