#pragma once
#include <memory>
#include <string>

#include "platform/window/Letterbox.h"

namespace platform {

// A desktop window with an OpenGL ES 3.0 context (SDL2), swapping with vsync. The game draws
// into an offscreen picture of the game's aspect, which the window shows centred between bars.
class SdlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        int aspectWidth = 9;  // the game's picture keeps this shape
        int aspectHeight = 16;
        std::string title = "Pathrift";
    };

    // Null with `error` set to one line when there is no display or no GLES 3 context.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The game's picture inside the drawable area, in pixels, origin top left.
    Letterbox View() const;
    // Window points to drawable pixels (they differ on high-density displays).
    double PixelsPerPoint() const;

    // Binds an offscreen framebuffer of the view's size, cleared, for the game to draw into; false with
    // `error` set when it cannot be made.
    bool BeginFrame(std::string& error);
    // Shows the picture between black bars and swaps (waiting for the display's refresh).
    void EndFrame();

    // Seconds on a steady clock.
    static double Now();
    bool VsyncOn() const { return vsync_; }
    void* NativeWindow() const { return window_; }

private:
    SdlWindow() = default;
    void ReleaseFramebuffer();

    Options options_;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int fbWidth_ = 0, fbHeight_ = 0;
};

}  // namespace platform
