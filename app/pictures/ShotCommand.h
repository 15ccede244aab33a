#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/play/PlayTypes.h"

namespace app {

// What `pathrift shot` was asked to do.
struct ShotOptions {
    PlayOptions play;                 // content, save folder, bot and seed of the run
    std::optional<double> atSeconds;  // empty: the start screen as the game opens
    int width = 1080;
    int height = 1920;
    std::filesystem::path out;
    // Start screen only: objects of the main scene ("Canvas/SafeArea/TabBar/Tab_Cards") tapped one
    // after the other, each followed by a second of frames, before the frame is taken.
    std::vector<std::string> taps;
};

// `pathrift shot`: draws one frame of the game headless and writes it as a PNG file. Without a
// time it is the start screen once its intro has played (with --mode field the field start
// screen, after the FIELD button as a player taps it); with one it plays like `play` (the
// same player, seed and save folder, which the run saves into as `play` does) until that many
// seconds of game have run, and takes the frame then.
class ShotCommand {
public:
    explicit ShotCommand(ShotOptions options) : options_(std::move(options)) {}

    // The first problem of the options, as one line; empty when they are fine.
    static std::optional<std::string> CheckOptions(const ShotOptions& options);
    // 0 when the file was written; otherwise 1 with one line on `err`.
    int Run(std::FILE* err);

    // Seconds the start screen is given before it is taken (its intro lasts 0.3 s).
    static constexpr double kStartScreenSeconds = 1.0;
    // Seconds the field level may take to load and show the field start screen.
    static constexpr double kFieldStartSeconds = 10.0;
    // Seconds given to what each --tap set in motion.
    static constexpr double kTapSeconds = 1.0;

private:
    ShotOptions options_;
};

}  // namespace app
