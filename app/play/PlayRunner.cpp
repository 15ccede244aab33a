#include "app/play/PlayRunner.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "app/bots/Bot.h"
#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/bots/TouchScreen.h"
#include "app/play/BattleObserver.h"
#include "app/play/FallbackPolicy.h"
#include "app/play/FieldPlayRunner.h"
#include "app/play/LevelTracker.h"
#include "app/play/PlayReport.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Display.h"
#include "game/GameRegistration.h"
#include "game/lane/SaveManager.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The player looks and acts every tenth of a second, as a quick person would.
constexpr int kFramesPerDecision = 6;
// Without a battle for this long (simulated seconds) the run is stuck.
constexpr double kStuckSeconds = 120.0;

void Print(std::FILE* out, const std::string& line) {
    if (!out) return;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// Counts the log's errors and passes its warnings and errors on to `log`.
void DrainLog(PlaySummary& summary, std::FILE* log) {
    for (const auto& e : engine::Log::Entries()) {
        if (e.level == engine::LogLevel::Error) ++summary.errors;
        if (e.level != engine::LogLevel::Info && log)
            std::fprintf(log, "[%s] %s\n", engine::Log::LevelName(e.level), e.text.c_str());
    }
    engine::Log::Clear();
}

void Count(PlaySummary& summary, const LevelResult& level) {
    if (level.result == "victory")
        ++summary.victories;
    else if (level.result == "defeat")
        ++summary.defeats;
    else
        ++summary.timeouts;
    summary.levels.push_back(level);
}

}  // namespace

std::optional<std::string> PlayRunner::CheckOptions(const PlayOptions& o) {
    if (o.levels < 1) return fmt::format("--levels must be at least 1 (got {})", o.levels);
    if (!Bot::Make(o.bot, 0)) return fmt::format("--bot must be greedy, idle or random (got '{}')", o.bot);
    if (o.mode != "lane" && o.mode != "field")
        return fmt::format("--mode must be lane or field (got '{}')", o.mode);
    if (!(o.maxGameMinutes > 0))
        return fmt::format("--max-game-minutes must be above 0 (got {})", o.maxGameMinutes);
    return std::nullopt;
}

std::optional<std::string> PlayRunner::PrepareSaveDirectory(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return fmt::format("save directory '{}' is not a directory", dir.string());
    fs::create_directories(dir, ec);
    if (ec) return fmt::format("save directory '{}' cannot be created: {}", dir.string(), ec.message());
    const fs::path probe = dir / ".pathrift-write-test";
    {
        std::ofstream out(probe, std::ios::binary);
        out << "ok";
        if (!out) return fmt::format("save directory '{}' is not writable", dir.string());
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

int PlayRunner::ExitStatus(const PlaySummary& s) {
    return s.failure.empty() && s.errors == 0 ? 0 : 1;
}

PlaySummary PlayRunner::Run(std::FILE* out, std::FILE* log) {
    stopRequested_ = false;
    if (options_.mode == "field") return FieldPlayRunner(options_, afterFrame, stopRequested_).Run(out, log);
    PlaySummary summary;
    const auto realStart = std::chrono::steady_clock::now();
    engine::Host host({options_.contentRoot, options_.saveDirectory, options_.seed});
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Log::Clear();
    // After the game's reset, which puts the display back to its default.
    if (options_.displayWidth > 0 && options_.displayHeight > 0) {
        engine::Display::SetSize(options_.displayWidth, options_.displayHeight);
        engine::Display::SetSafeArea({0.f, 0.f, static_cast<float>(options_.displayWidth),
                                      static_cast<float>(options_.displayHeight)});
    }
    if (!host.Scenes().LoadScene("Main")) {
        DrainLog(summary, log);
        summary.failure = "the main scene did not load";
        return summary;
    }

    auto bot = Bot::Make(options_.bot, options_.seed);
    DirectCallFallback fallback(options_.allowFallback);
    TouchScreen screen;
    GameView view;
    auto& observer = host.System<BattleObserver>();
    LevelTracker tracker(observer);
    FallbackPolicy policy(fallback, tracker);
    engine::FrameLoop loop(host);
    auto simNow = [] { return engine::Time::UnscaledNow(); };
    auto levelsLeft = [&] { return static_cast<int>(summary.levels.size()) < options_.levels; };
    double idleSince = 0;

    const auto key = engine::DelegateKey::Explicit(this);
    tracker.levelEnded.Add(key, [&](const LevelResult& level) {
        idleSince = simNow();
        Count(summary, level);
        Print(out, options_.json ? PlayReport::LevelJson(level) : PlayReport::LevelLine(level));
    });
    loop.beforeStep.Add(key, [&] {
        if (!levelsLeft() || stopRequested_) {
            loop.Stop();
            return;
        }
        if (engine::Time::FrameCount() % kFramesPerDecision != 0) return;
        view.Refresh();
        auto* level = view.Level();
        const bool ready = tracker.IsReady(level);
        Turn turn{view, screen, fallback, tracker.InBattle(), ready, simNow(), observer.UnitsDeployed()};
        bot->Act(turn);
        // Where there is nothing to tap, or tapping does nothing, the game's own entry points stand in.
        if (auto failure = policy.Check(view, level, ready, simNow())) {
            summary.failure = *failure;
            loop.Stop();
        }
    });
    loop.afterStep.Add(key, [&] {
        DrainLog(summary, log);
        afterFrame.Raise();
        if (tracker.InBattle() && tracker.BattleSeconds() > options_.maxGameMinutes * 60.0) {
            tracker.Finish("timeout");
            summary.failure = fmt::format("level {} ran past {} game minute(s)", tracker.Current().level,
                                          options_.maxGameMinutes);
            loop.Stop();
            return;
        }
        if (tracker.InBattle()) idleSince = simNow();
        if (!tracker.InBattle() && levelsLeft() && simNow() - idleSince > kStuckSeconds) {
            summary.failure = fmt::format("no battle started within {:.0f} s ({})", kStuckSeconds,
                                          view.Level() ? "a level is loaded" : "no level is registered");
            loop.Stop();
        }
    });
    loop.Run();

    // As the game quits: the game manager saves.
    host.ApplicationQuit();
    DrainLog(summary, log);
    summary.savedLevel = Pathrift::SaveManager::currentSave.currentLevel;
    // The folder was this run's; later hosts of the process start from the default again.
    if (!options_.saveDirectory.empty()) engine::SaveStore::SetDirectory({});
    summary.gameSeconds = engine::Time::Now();
    summary.frames = engine::Time::FrameCount();
    summary.fallbacks = fallback.Uses();
    summary.taps = screen.Taps();
    summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    Print(out, options_.json ? PlayReport::SummaryJson(summary) : PlayReport::SummaryLine(summary));
    return summary;
}

}  // namespace app
