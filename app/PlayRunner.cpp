/*
 * Plays battles in an in-process host until the wanted number has a result, something fails or a
 * stop is requested. Each pass of the loop may let the bot act, then steps the host by one frame,
 * and the game reports back through its start, complete and failed events. The event handlers and
 * the loop share one Progress, from which the loop decides when a fallback call, a timeout or a
 * stuck run is due. The handlers capture locals of Run, so they are added before the first step
 * and removed once the loop is over.
 */
#include "app/PlayRunner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "app/BattleObserver.h"
#include "app/DirectCallFallback.h"
#include "app/GameView.h"
#include "app/PlayReport.h"
#include "app/TouchScreen.h"
#include "app/bots/Bot.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "game/GameTypes.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SaveManager.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The player looks and acts every tenth of a second, as a quick person would.
constexpr int kFramesPerDecision = 6;
// Without a battle for this long (simulated seconds) the run is stuck.
constexpr double kStuckSeconds = 120.0;
// Where taps on the start button or a continue button have had no effect for this long, the
// fallback calls the game. A working button takes effect at once (start) or within 0.5 s
// (continue unloads the level).
constexpr double kStartWait = 6.0;
constexpr double kContinueWait = 5.0;

// Flushes each line, so that a reader of a pipe sees a level's result as soon as it ends. A null
// stream prints nothing.
void Print(std::FILE* out, const std::string& line) {
    if (!out) return;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// The run's view of the battle, fed by the game's own callbacks.
struct Progress {
    bool inBattle = false;
    // True from a result until the next battle starts.
    bool ended = false;
    // True once the fallback has continued past the current result, so that it does so at most
    // once per result.
    bool continued = false;
    double endedAt = 0;
    // Simulated time of the last battle frame or result; the stuck check measures from here.
    double idleSince = 0;
    // Simulated time since which an unplayed level has waited for its start, or -1 while none
    // waits.
    double readySince = -1;
    // Instance id of the level whose battle started last. It tells a level left over from a
    // finished battle from a newly loaded one.
    std::uint64_t playedLevel = 0;
    engine::Ref<Pathrift::LevelObjectives> level;
    LevelResult current;
    // The reported length is taken from Time::Now and the limit from Time::UnscaledNow, so each
    // clock needs its own start.
    double startGameTime = 0;
    double startSimTime = 0;
};

}  // namespace

std::optional<std::string> PlayRunner::CheckOptions(const PlayOptions& o) {
    if (o.levels < 1) return fmt::format("--levels must be at least 1 (got {})", o.levels);
    // A null result marks an unknown name. The bot made here is thrown away; Run makes its own and
    // uses it unchecked, so the options have to pass here first.
    if (!Bot::Make(o.bot, 0)) return fmt::format("--bot must be greedy, idle or random (got '{}')", o.bot);
    // Written as a negation so that NaN is refused too; `<= 0` would let it through.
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
    // Creating a file shows what a directory check cannot: whether this process may put files
    // there. The inner block closes the stream before the probe is removed.
    const fs::path probe = dir / ".pathrift-write-test";
    {
        std::ofstream out(probe, std::ios::binary);
        out << "ok";
        if (!out) return fmt::format("save directory '{}' is not writable", dir.string());
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

// Lost battles do not matter here: a run of defeats with no failure and no logged error still
// gives 0.
int PlayRunner::ExitStatus(const PlaySummary& s) {
    return s.failure.empty() && s.errors == 0 ? 0 : 1;
}

PlaySummary PlayRunner::Run(std::FILE* out, std::FILE* log) {
    PlaySummary summary;
    const auto realStart = std::chrono::steady_clock::now();
    engine::Host host({options_.contentRoot, options_.saveDirectory, options_.seed});
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Log::Clear();
    // Cleared before the callback, so that a stop requested from within onHostReady still holds
    // and ends the run after its first frame.
    stopRequested_ = false;
    if (onHostReady) onHostReady();

    // Counts errors even where there is no log stream to print them to. Clearing the log
    // afterwards keeps an entry from being counted twice.
    auto drainLog = [&] {
        for (const auto& e : engine::Log::Entries()) {
            if (e.level == engine::LogLevel::Error) ++summary.errors;
            if (e.level != engine::LogLevel::Info && log)
                std::fprintf(log, "[%s] %s\n", engine::Log::LevelName(e.level), e.text.c_str());
        }
        engine::Log::Clear();
    };

    if (!host.Scenes().LoadScene("Main")) {
        drainLog();
        summary.failure = "the main scene did not load";
        return summary;
    }

    auto bot = Bot::Make(options_.bot, options_.seed);
    DirectCallFallback fallback(options_.allowFallback);
    TouchScreen screen;
    GameView view;
    auto& observer = host.System<BattleObserver>();
    Progress p;

    auto simNow = [] { return engine::Time::UnscaledNow(); };
    // Closes the current battle. Callers check inBattle first, so a battle gets one result even if
    // both end events fire. The observer's counts are read before EndLevel, and endedAt starts the
    // wait for the continue button. A result other than victory or defeat counts as a timeout.
    auto finish = [&](const std::string& result) {
        p.current.result = result;
        p.current.gameSeconds = engine::Time::Now() - p.startGameTime;
        p.current.unitsDeployed = observer.UnitsDeployed();
        p.current.enemiesKilled = observer.EnemiesKilled();
        // The level or its base may be gone by now, which is reported as health 0, as is a
        // negative health.
        const auto* level = p.level.Get();
        const auto* base = level ? level->StartingBase() : nullptr;
        p.current.playerBaseHealth = base ? std::max(0, base->CurrentHealth()) : 0;
        observer.EndLevel();
        p.inBattle = false;
        p.ended = true;
        p.continued = false;
        p.endedAt = simNow();
        p.idleSince = simNow();
        if (result == "victory")
            ++summary.victories;
        else if (result == "defeat")
            ++summary.defeats;
        else
            ++summary.timeouts;
        summary.levels.push_back(p.current);
        Print(out, options_.json ? PlayReport::LevelJson(p.current) : PlayReport::LevelLine(p.current));
    };

    // The three events share this key, and the removals after the loop need the same one to find
    // these handlers.
    const auto key = engine::DelegateKey::Explicit(this, 0x504c4159);
    Pathrift::GameManager::OnGameStart.Add(key, [&] {
        auto* levels = Pathrift::LevelManager::Instance();
        auto* level = levels ? levels->CurrentLevel() : nullptr;
        // A second start event during a battle is ignored; it would otherwise reset the figures
        // gathered so far.
        if (!level || p.inBattle) return;
        p.inBattle = true;
        p.ended = false;
        p.level = level;
        // Noted at the start, so that the level does not count as ready again while it stays
        // loaded after its battle.
        p.playedLevel = level->InstanceId();
        p.current = {};
        p.current.level = Pathrift::SaveManager::currentSave.currentLevel;
        const auto* scene = level->sceneObject().GetScene();
        p.current.scene = scene ? scene->Name() : levels->currentLevel;
        p.startGameTime = engine::Time::Now();
        p.startSimTime = simNow();
        observer.BeginLevel(*level);
    });
    Pathrift::LevelManager::OnLevelComplete.Add(key, [&] {
        if (p.inBattle) finish("victory");
    });
    Pathrift::LevelManager::OnLevelFailed.Add(key, [&] {
        if (p.inBattle) finish("defeat");
    });

    // Applies to each battle on its own, not to the whole run: 10 minutes allow 600 simulated
    // seconds per level.
    const double limit = options_.maxGameMinutes * 60.0;
    const int wanted = options_.levels;
    while (static_cast<int>(summary.levels.size()) < wanted) {
        // Decisions fall on frames divisible by 6, such as 6 and 12; the frames between only
        // advance the game.
        if (engine::Time::FrameCount() % kFramesPerDecision == 0) {
            view.Refresh();
            auto* level = view.Level();
            const bool ready = level && !p.inBattle && level->InstanceId() != p.playedLevel;
            Turn turn{view, screen, fallback, p.inBattle, ready, simNow(), observer.UnitsDeployed()};
            bot->Act(turn);

            // Where there is nothing to tap, or tapping does nothing, the game's own entry points
            // stand in.
            const bool leftOver = level && level->InstanceId() == p.playedLevel;
            // The played level is still loaded 5 s after its result, so the continue taps did
            // nothing. If the fallback succeeds but no battle follows, the stuck check below ends
            // the run.
            if (p.ended && !p.continued && leftOver && simNow() - p.endedAt >= kContinueWait) {
                if (!fallback.Continue()) {
                    summary.failure = "no continue button led to the next level";
                    break;
                }
                p.continued = true;
            }
            // The unlock popup may stand before the start button: it closes well within the wait.
            if (!ready)
                p.readySince = -1;
            else if (p.readySince < 0)
                p.readySince = simNow();
            // A level ready at 10 s is started by the fallback from 16 s on. Setting readySince
            // back to -1 begins a new wait, so a call that starts no battle is repeated after
            // another 6 s and not at the next decision.
            if (p.readySince >= 0 && simNow() - p.readySince >= kStartWait) {
                if (!fallback.StartGame(view.HudScreen())) {
                    summary.failure = "no start button started the battle";
                    break;
                }
                p.readySince = -1;
            }
        }

        // Events fired during the step have updated p before the checks below read it.
        host.Step(kFrameSeconds);
        drainLog();
        if (afterFrame) afterFrame();
        if (stopRequested_) break;

        // The level is still listed, as a timeout, but the failure ends the whole run even if more
        // levels were wanted.
        if (p.inBattle && simNow() - p.startSimTime > limit) {
            finish("timeout");
            summary.failure =
                fmt::format("level {} ran past {} game minute(s)", p.current.level, options_.maxGameMinutes);
            break;
        }
        if (p.inBattle) p.idleSince = simNow();
        if (!p.inBattle && static_cast<int>(summary.levels.size()) < wanted &&
            simNow() - p.idleSince > kStuckSeconds) {
            summary.failure = fmt::format("no battle started within {:.0f} s ({})", kStuckSeconds,
                                          view.Level() ? "a level is loaded" : "no level is registered");
            break;
        }
    }

    // As the game quits: the game manager saves.
    host.ApplicationQuit();
    // Errors logged while quitting count towards the exit status too.
    drainLog();
    Pathrift::GameManager::OnGameStart.Remove(key);
    Pathrift::LevelManager::OnLevelComplete.Remove(key);
    Pathrift::LevelManager::OnLevelFailed.Remove(key);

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
