#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/bots/GameView.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"

namespace engine {
class GlRenderBackend;
}
namespace platform {
class WebCanvas;
class WebEventPump;
}  // namespace platform

namespace app {

// The game in a browser page: the one engine::FrameLoop driven by the browser's animation
// frames (fixed 1/60 s steps, catch-up capped so a background tab does not fast-forward), the
// render world's draw list drawn into the page's WebGL 2 canvas, the page's events as input,
// the page's visibility as the application pause, and sound once the player first touches.
class WebGame {
public:
    struct Options {
        std::string canvas = "#canvas";
        std::filesystem::path contentRoot = "/content";
        std::filesystem::path saveDirectory = "/save";
    };

    // The game with the main scene loaded; nullptr and `error` set when it cannot start.
    static std::unique_ptr<WebGame> Start(const Options& options, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame: the steps now due, then the frame drawn.
    void Frame();

    // For tests: where the named controls are now, in CSS pixels from the canvas's top left,
    // and what the game shows, as JSON.
    std::string TapTargets();
    // Frames drawn, time to the first, the saves' storage and the sound, as JSON.
    std::string Status() const;

private:
    explicit WebGame(const Options& options);
    void Visibility(bool hidden);
    void Gesture();

    engine::Host host_;
    std::unique_ptr<platform::WebCanvas> canvas_;
    std::unique_ptr<engine::GlRenderBackend> gl_;
    std::unique_ptr<platform::WebEventPump> events_;
    std::unique_ptr<engine::FrameLoop> loop_;
    GameView view_;
    double startedMs_ = 0;
    double firstFrameMs_ = -1;
    double lastSeconds_ = -1;
    long frames_ = 0;
    int savedLevel_ = -1;
    bool hidden_ = false;
    bool soundTried_ = false;
    bool soundOn_ = false;
};

}  // namespace app
