#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/play/PlayTypes.h"
#include "app/replay/InputLog.h"

namespace app {

class DirectCallFallback;
class FieldFinger;
class TouchScreen;

// Records a run of `pathrift play` as it is played: made once the run's host exists and before
// its main scene loads, it notes the content version, the options and the save files the run
// begins from; then every tap, drag and fallback call with its frame, a fingerprint of the game every
// second of game time and each level's report; Finish writes the file.
class InputRecorder {
public:
    explicit InputRecorder(const PlayOptions& options);

    // Why nothing can be recorded (the content or the save folder cannot be read); empty when fine.
    const std::string& Problem() const { return problem_; }
    void Attach(TouchScreen& screen, DirectCallFallback& fallback);
    void Attach(FieldFinger& finger);
    void AfterStep();
    void LevelEnded(const LevelResult& level);
    // Writes the log with the run's frame count; the problem as one line, nullopt when written.
    std::optional<std::string> Finish(long frames);

    const InputLog& Log() const { return log_; }

private:
    std::filesystem::path file_;
    InputLog log_;
    std::string problem_;
    long lastSecond_ = 0;
};

}  // namespace app
