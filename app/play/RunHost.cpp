/*
 * Sets up and closes one headless run around the frame loop that the runner drives. The
 * constructor puts process-wide state (game, log, display) into a known condition, Start opens the
 * recording and loads the main scene, AfterStep belongs after every frame, and Finish completes
 * and prints the summary. The save folder and the log outlive a run, which is why the constructor
 * and Finish clean up after them.
 */
#include "app/play/RunHost.h"

#include <utility>

#include "app/play/DeviceSetup.h"
#include "app/play/PlayReport.h"
#include "app/play/RunOutput.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Display.h"
#include "game/GameRegistration.h"

namespace app {

RunHost::RunHost(const PlayOptions& options)
    : host_({options.contentRoot, options.saveDirectory, options.seed}), bannerPending_(options.banner) {
    game::RegisterGameTypes();
    // This drops the game-start handlers, so a LevelTracker has to be made after the RunHost, as
    // PlayRunner does.
    game::ResetGameState();
    // Entries left by an earlier run in the same process would otherwise be counted as this run's
    // errors and turn its exit status to 1.
    engine::Log::Clear();
    // After the game's reset, which puts the display back to its default.
    if (options.displayWidth > 0 && options.displayHeight > 0) {
        engine::Display::SetSize(options.displayWidth, options.displayHeight);
        engine::Display::SetSafeArea(
            {0.f, 0.f, static_cast<float>(options.displayWidth), static_cast<float>(options.displayHeight)});
    }
    // A device's display (with its safe area) wins over the size.
    DeviceSetup::ApplyDisplay(options.device);
}

bool RunHost::Start(PlaySummary& summary, const PlayOptions& options, std::optional<InputRecorder>& recorder,
                    std::FILE* log) {
    if (!options.recordFile.empty()) {
        recorder.emplace(options);
        if (!recorder->Problem().empty()) {
            summary.failure = "--record: " + recorder->Problem();
            return false;
        }
    }
    if (host_.Scenes().LoadScene("Main")) return true;
    // The frame loop that normally drains the log is never reached, so the errors of the failed
    // load are counted and passed on here.
    RunOutput::DrainLog(summary, log);
    summary.failure = "the main scene did not load";
    return false;
}

void RunHost::AfterStep() {
    // The exchange zeroes the pending height as it hands it over: with 150 pending, the first call
    // loads 150 and later calls do nothing.
    if (bannerPending_ > 0) DeviceSetup::LoadBanner(std::exchange(bannerPending_, 0));
}

double RunHost::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void RunHost::Finish(PlaySummary& summary, const PlayOptions& options, ReplayPlayer* replay,
                     InputRecorder* recorder, const std::vector<std::string>& levelReports,
                     std::FILE* out) const {
    // The caller must have read the save back before this point, since SaveStore then looks in its
    // default folder again.
    if (!options.saveDirectory.empty()) engine::SaveStore::SetDirectory({});
    summary.gameSeconds = engine::Time::Now();
    summary.frames = engine::Time::FrameCount();
    if (replay && summary.failure.empty())
        if (auto problem = replay->Compare(levelReports, summary.frames)) summary.failure = *problem;
    // The recorder is finished even when the run has failed, but its problem is reported only if
    // there is no earlier one, so the first cause stands.
    if (recorder)
        if (auto problem = recorder->Finish(summary.frames); problem && summary.failure.empty())
            summary.failure = *problem;
    // Taken late so that it includes the time spent on the replay's comparison and the recording.
    summary.realSeconds = RealSeconds();
    RunOutput::Print(out, options.json ? PlayReport::SummaryJson(summary) : PlayReport::SummaryLine(summary));
}

}  // namespace app
