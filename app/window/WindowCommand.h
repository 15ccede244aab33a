#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What `pathrift window` was asked to do.
struct WindowOptions {
    std::filesystem::path contentRoot;
    std::filesystem::path saveDirectory;  // empty: the engine's default
    int width = 540;
    int height = 960;
    double quitAfterSeconds = 0;  // above 0: close by itself after that many real seconds
    unsigned seed = 1;
};

// `pathrift window`: the game in a desktop window, played by hand. The simulation runs at a
// fixed 1/60 s step, decoupled from drawing, which follows the display's refresh. The mouse is
// the first finger, E and R are the debug keys, Escape and Tab or S work the battle HUD's pause
// button and speed switch (KeyShortcuts); losing
// focus or minimising pauses the application (the game saves) and coming back resumes it;
// closing the window quits, and the game saves.
class WindowCommand {
public:
    explicit WindowCommand(WindowOptions options) : options_(std::move(options)) {}

    // "WxH" with both between 16 and 8192.
    static std::optional<std::string> ParseSize(const std::string& text, int& width, int& height);
    static std::optional<std::string> CheckOptions(const WindowOptions& options);

    // 0 after a normal close, 2 without a display, 1 when the game could not start. Problems
    // are one line each on `err`.
    int Run(std::FILE* err);

private:
    WindowOptions options_;
};

}  // namespace app
