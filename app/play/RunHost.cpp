#include "app/play/RunHost.h"

#include "app/play/RunOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Display.h"
#include "game/GameRegistration.h"

namespace app {

RunHost::RunHost(const PlayOptions& options)
    : host_({options.contentRoot, options.saveDirectory, options.seed}) {
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Log::Clear();
    // After the game's reset, which puts the display back to its default.
    if (options.displayWidth > 0 && options.displayHeight > 0) {
        engine::Display::SetSize(options.displayWidth, options.displayHeight);
        engine::Display::SetSafeArea(
            {0.f, 0.f, static_cast<float>(options.displayWidth), static_cast<float>(options.displayHeight)});
    }
}

bool RunHost::LoadMain(PlaySummary& summary, std::FILE* log) {
    if (host_.Scenes().LoadScene("Main")) return true;
    RunOutput::DrainLog(summary, log);
    summary.failure = "the main scene did not load";
    return false;
}

double RunHost::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

}  // namespace app
