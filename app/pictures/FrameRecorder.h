#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Picture.h"

namespace platform {
class HeadlessRenderer;
}

namespace app {

// Draws the running game headless and writes pictures of it: one on request (`shot`), or one
// every so many seconds of real game time into a folder of numbered files (`play
// --frames-dir`). Frames are drawn at the display's size, which Prepare sets.
class FrameRecorder {
public:
    FrameRecorder();
    ~FrameRecorder();

    // Makes the drawing context; the first problem as one line when it cannot.
    std::optional<std::string> Open(int width, int height);
    // Sets the display to the recorder's size; call once the host exists.
    void Prepare() const;

    // Draws the current host's frame now.
    std::optional<engine::Picture> Capture(std::string& error);
    // Draws and writes to a file.
    bool CaptureTo(const std::filesystem::path& file, std::string& error);

    // Numbered frames: frame_00000.png, frame_00001.png…, one each `everySeconds` of unscaled
    // game time, the first at the first frame.
    void RecordEvery(std::filesystem::path folder, double everySeconds);
    // After each frame: writes a numbered frame when one is due. False after a write failed
    // (the error is kept in LastError and nothing more is written).
    bool AfterFrame();
    int FramesWritten() const { return written_; }
    const std::string& LastError() const { return error_; }
    int LastDrawCalls() const;

    // "WxH" to a size; empty when malformed or out of 16..8192.
    static std::optional<std::pair<int, int>> ParseSize(const std::string& text);
    static std::filesystem::path NumberedFile(const std::filesystem::path& folder, int index);

private:
    std::unique_ptr<platform::HeadlessRenderer> renderer_;
    int width_ = 1080, height_ = 1920;
    std::filesystem::path folder_;
    double every_ = 0.0;
    double nextAt_ = 0.0;
    int written_ = 0;
    std::string error_;
};

}  // namespace app
