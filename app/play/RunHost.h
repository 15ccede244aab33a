#pragma once
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/play/PlayTypes.h"
#include "app/replay/InputRecorder.h"
#include "engine/core/Host.h"

namespace app {

class ReplayPlayer;

// The engine host of a headless run, started the one way both battle runners start it: a fresh
// host on the run's content, save folder and seed, the game's types registered and its state
// reset, the log emptied and the display set to the run's size or device. The run's wall clock
// starts with it.
class RunHost {
public:
    explicit RunHost(const PlayOptions& options);

    engine::Host& Engine() { return host_; }
    // Opens the run's recording when it asks for one (before the main scene loads the save, which
    // the recording keeps), then loads the main scene. False when either fails, the summary saying why.
    bool Start(PlaySummary& summary, const PlayOptions& options, std::optional<InputRecorder>& recorder,
               std::FILE* log);
    // Called after every frame: the run's banner loads after the first, once the scene's layout
    // helpers have started and can hear it load.
    void AfterStep();
    // Wall-clock seconds since the host was made.
    double RealSeconds() const;
    // Closes the run: the save folder back to the default for later hosts of the process, the
    // clocks into the summary, the replay's and the recording's last word, the summary printed.
    void Finish(PlaySummary& summary, const PlayOptions& options, ReplayPlayer* replay,
                InputRecorder* recorder, const std::vector<std::string>& levelReports, std::FILE* out) const;

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    engine::Host host_;
    int bannerPending_ = 0;  // pixels of the banner still to load
};

}  // namespace app
