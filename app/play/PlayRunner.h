#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "app/play/PlayTypes.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"

namespace app {

// `pathrift play`: loads the real main scene and plays level after level headless on an
// engine::FrameLoop (1/60 s per frame, as fast as the machine allows), with a built-in player
// that taps the screen; a LevelTracker follows the battles and a FallbackPolicy calls the game
// where tapping has no effect. It ends after the requested number of levels, or early when a
// level runs past the time limit or no battle can be started; it then quits the application as
// the game does, so the game saves its progress.
class PlayRunner {
public:
    static constexpr float kFrameSeconds = engine::FrameLoop::kStepSeconds;

    explicit PlayRunner(PlayOptions options) : options_(std::move(options)) {}

    // The first problem of the options, as one line; empty when they are fine.
    static std::optional<std::string> CheckOptions(const PlayOptions& options);
    // Creates the save folder when missing and checks that files can be written in it and that
    // a save file there can be read (an unreadable one is left alone).
    static std::optional<std::string> PrepareSaveDirectory(const std::filesystem::path& dir);

    // Plays. Each finished level is reported on `out` as it ends (a line, or a JSON object
    // with options.json), then the summary; warnings and errors of the game's log go to `log`.
    // Either may be null.
    PlaySummary Run(std::FILE* out = nullptr, std::FILE* log = nullptr);

    // 0 when every requested level was played without an error in the log and the progress is
    // in the save file, else 1.
    static int ExitStatus(const PlaySummary& summary);

    // Raised after every frame, after the run's own bookkeeping of it (a renderer draws or
    // captures here; tests look at the game while it runs).
    engine::Event<> afterFrame;
    // Ends the run after the frame under way (from afterFrame, say): no failure, the game quits
    // and saves as after the last level.
    void Stop() { stopRequested_ = true; }

private:
    PlayOptions options_;
    bool stopRequested_ = false;
};

}  // namespace app
