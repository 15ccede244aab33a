/*
 * Runs the game in a desktop window, from checking the options to the save on quitting. Run brings
 * things up in the order they depend on each other: window, GL backend, host, game types, sound
 * output, main scene. A problem with the options, the save directory, the window, the backend or
 * the scene becomes one line on `err` and an early return. Each turn of the loop then polls
 * events, hands the elapsed real time to the frame loop and draws what the render world builds.
 * Time spent in the background is dropped rather than simulated.
 */
#include "app/window/WindowCommand.h"

#include <cmath>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/bots/KeyShortcuts.h"
#include "app/play/PlayRunner.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/GlRenderBackend.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Display.h"
#include "game/GameRegistration.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/window/SdlEventPump.h"
#include "platform/window/SdlWindow.h"

namespace app {

namespace {

// While in the background nothing is stepped; the loop only looks for the way back.
constexpr int kBackgroundPollMs = 50;

// A null `err` drops the message, so callers need no check of their own.
void Line(std::FILE* err, const std::string& text) {
    if (err) std::fprintf(err, "pathrift window: %s\n", text.c_str());
}

}  // namespace

std::optional<std::string> WindowCommand::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The last %c catches leftovers, so exactly 3 matches means nothing follows the height:
    // "540x960" gives 3, "540x960p" gives 4 and "540x" gives 2. The outputs are written only after
    // the whole text has passed.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 16 ||
        h < 16 || w > 8192 || h > 8192)
        return fmt::format("--size must be WxH between 16 and 8192 (got '{}')", text);
    width = w;
    height = h;
    return std::nullopt;
}

std::optional<std::string> WindowCommand::CheckOptions(const WindowOptions& o) {
    // Negating the comparison also turns away NaN, for which >= is false; positive infinity gets
    // past it and is caught by isfinite.
    if (!(o.quitAfterSeconds >= 0) || !std::isfinite(o.quitAfterSeconds))
        return fmt::format("--quit-after-seconds must be 0 or more (got {})", o.quitAfterSeconds);
    return std::nullopt;
}

int WindowCommand::Run(std::FILE* err) {
    if (auto problem = CheckOptions(options_)) {
        Line(err, *problem);
        return 2;
    }
    // The default is resolved for this preparation only; the host below is handed the option as
    // given, even when empty.
    const std::filesystem::path saveDir =
        options_.saveDirectory.empty() ? engine::SaveStore::Directory() : options_.saveDirectory;
    if (auto problem = PlayRunner::PrepareSaveDirectory(saveDir)) {
        Line(err, *problem);
        return 2;
    }

    std::string error;
    platform::SdlWindow::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    auto window = platform::SdlWindow::Open(windowOptions, error);
    if (!window) {
        Line(err, error);
        return 2;
    }

    // Made while the window's context is current, and gone before it.
    auto gl = engine::GlRenderBackend::Create(error);
    if (!gl) {
        Line(err, error);
        return 1;
    }

    engine::Host host({options_.contentRoot, options_.saveDirectory, options_.seed});
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Log::SetCapture(false);
    engine::Log::SetEcho(true, engine::LogLevel::Warning);
    host.System<engine::AudioManager>().SetOutput(platform::OpenAlOutput::Open());
    if (!host.Scenes().LoadScene("Main")) {
        Line(err, "the main scene did not load");
        return 1;
    }

    platform::SdlEventPump events(*window);
    KeyShortcuts shortcuts;
    const double opened = platform::SdlWindow::Now();
    // Fixed 1/60 s steps, as many as the real time since the last drawn frame has made due.
    engine::FrameLoop loop(host);
    double last = opened;
    bool quit = false;
    while (!quit) {
        const auto requests = events.Poll();
        quit = requests.quit;
        if (requests.background) {
            host.ApplicationPause(*requests.background);
            loop.DropPending();  // no catching up on the time away
        }
        for (engine::Key key : requests.pressed) shortcuts.Press(key);

        const double now = platform::SdlWindow::Now();
        // Setting `quit` does not cut the turn short: the rest of it still runs, and the loop
        // condition ends the loop afterwards.
        if (options_.quitAfterSeconds > 0 && now - opened >= options_.quitAfterSeconds) quit = true;
        if (events.InBackground()) {
            // Moving `last` along while nothing is stepped keeps the time away out of the first
            // Advance after the return.
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(kBackgroundPollMs));
            continue;
        }

        const platform::Letterbox box = window->View();
        // Comes before Advance, so the steps of this turn already see the new size after a resize.
        if (box.width != engine::Display::Width() || box.height != engine::Display::Height()) {
            engine::Display::SetSize(box.width, box.height);
            engine::Display::SetSafeArea(
                {0.f, 0.f, static_cast<float>(box.width), static_cast<float>(box.height)});
        }
        loop.Advance(now - last);
        last = now;

        // Leaving by break instead of return still reaches ApplicationQuit, so the game saves even
        // when a frame cannot be drawn.
        if (!window->BeginFrame(error)) {
            Line(err, error);
            break;
        }
        gl->Draw(host.System<engine::RenderWorld>().Build());
        window->EndFrame();
        // Without vsync the loop would spin; a step's worth of rest keeps it near the display rate.
        if (!window->VsyncOn()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }

    // As the game quits: it saves.
    host.ApplicationQuit();
    // Comes after ApplicationQuit, so that the last save still goes to the directory chosen for
    // this run.
    if (!options_.saveDirectory.empty()) engine::SaveStore::SetDirectory({});
    return 0;
}

}  // namespace app
