#include "app/play/PlayRunner.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "app/bots/Bot.h"
#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/bots/TouchScreen.h"
#include "app/play/BattleObserver.h"
#include "app/play/DeviceSetup.h"
#include "app/play/FallbackPolicy.h"
#include "app/play/FieldPlayRunner.h"
#include "app/play/LevelTracker.h"
#include "app/play/PlayReport.h"
#include "app/play/RunHost.h"
#include "app/play/RunOutput.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "game/lane/SaveManager.h"

namespace app {

namespace fs = std::filesystem;

std::optional<std::string> PlayRunner::CheckOptions(const PlayOptions& o) {
    if (o.levels < 1) return fmt::format("--levels must be at least 1 (got {})", o.levels);
    if (!Bot::Make(o.bot, 0)) return fmt::format("--bot must be greedy, idle or random (got '{}')", o.bot);
    if (o.mode != "lane" && o.mode != "field")
        return fmt::format("--mode must be lane or field (got '{}')", o.mode);
    if (!(o.maxGameMinutes > 0))
        return fmt::format("--max-game-minutes must be above 0 (got {})", o.maxGameMinutes);
    if (auto problem = DeviceSetup::Check(o.device, o.banner)) return problem;
    if (o.speed != 0 && !engine::Time::IsStepsPerFrame(o.speed))
        return fmt::format("--speed must be 1, 2 or 4 (got {})", o.speed);
    // The speed switch is the lane HUD's, kept in the lane record; the field HUD has none.
    if (o.mode == "field" && o.speed != 0) return std::string("--speed works with --mode lane only");
    if (o.fromLevel < 0) return fmt::format("--from-level must be at least 1 (got {})", o.fromLevel);
    if (o.mode == "field" && o.fromLevel > 1) return std::string("--from-level works with --mode lane only");
    // A recording's levels are the reported ones; the campaign before them would not replay.
    if (o.fromLevel > 1 && !o.recordFile.empty()) return std::string("--from-level cannot be recorded");
    return std::nullopt;
}

std::optional<std::string> PlayRunner::PrepareSaveDirectory(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return fmt::format("save directory '{}' is not a directory", dir.string());
    // Progress behind a permission problem may be fine: stop before the game starts over.
    const fs::path save = dir / (Pathrift::SaveManager::fileName + ".json");
    if (auto read = engine::JsonFile::Read(save); read.status == engine::JsonFile::Status::Unreadable)
        return fmt::format("save file '{}' cannot be read ({}); it is left as it is", save.string(),
                           read.problem);
    fs::create_directories(dir, ec);
    if (ec) return fmt::format("save directory '{}' cannot be created: {}", dir.string(), ec.message());
    const fs::path probe = dir / ".pathrift-write-test";
    {
        std::ofstream out(probe, std::ios::binary);
        out << "ok";
        out.close();  // a full disk shows on the flush
        if (!out) return fmt::format("save directory '{}' is not writable", dir.string());
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

int PlayRunner::ExitStatus(const PlaySummary& s) {
    return s.failure.empty() && s.saveFailure.empty() && s.errors == 0 ? 0 : 1;
}

PlaySummary PlayRunner::Run(std::FILE* out, std::FILE* log) {
    stopRequested_ = false;
    if (options_.mode == "field") return FieldPlayRunner(options_, afterFrame, stopRequested_).Run(out, log);
    PlaySummary summary;
    RunHost run(options_);
    engine::Host& host = run.Engine();
    std::optional<InputRecorder> recorder;
    if (!run.Start(summary, options_, recorder, log)) return summary;

    auto bot = Bot::Make(options_.bot, options_.seed);
    bot->SetSpeed(options_.speed);
    // The campaign before --from-level; the greedy bot goes on as itself, as in one sitting.
    std::unique_ptr<Bot> prefixBot;
    if (options_.fromLevel > 1 && options_.bot != "greedy") {
        prefixBot = Bot::Make("greedy", options_.seed);
        prefixBot->SetSpeed(options_.speed);
    }
    auto inPrefix = [&] { return Pathrift::SaveManager::currentSave.currentLevel < options_.fromLevel; };
    const int prefixBattlesMax = 4 * options_.fromLevel;
    int prefixBattles = 0;
    DirectCallFallback fallback(options_.allowFallback);
    TouchScreen screen;
    if (recorder) recorder->Attach(screen, fallback);
    std::optional<ReplayPlayer> replay;
    if (options_.replay) replay.emplace(*options_.replay);
    std::vector<std::string> levelReports;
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
        if (level.level < options_.fromLevel) {
            ++prefixBattles;
            return;
        }
        RunOutput::Count(summary, level);
        levelReports.push_back(PlayReport::LevelJson(level));
        if (recorder) recorder->LevelEnded(level);
        RunOutput::Print(out, options_.json ? levelReports.back() : PlayReport::LevelLine(level));
    });
    loop.beforeStep.Add(key, [&] {
        if (!levelsLeft() || stopRequested_) {
            loop.Stop();
            return;
        }
        // A recording stands in for the player and the fallback policy.
        if (replay) {
            if (auto problem = replay->BeforeStep(view, screen, fallback)) {
                summary.failure = *problem;
                loop.Stop();
            }
            return;
        }
        // The player looks once a displayed frame, every few frames: at a higher speed it sees
        // more of the game go by between looks, as a person would.
        // Before the first frame nothing of the scene has started (its screens are not set up nor
        // laid out), so what the player would see there is not on the screen yet.
        if (loop.StepInFrame() != 0 || loop.FrameIndex() == 0 ||
            loop.FrameIndex() % RunOutput::kFramesPerDecision != 0)
            return;
        view.Refresh();
        auto* level = view.Level();
        const bool ready = tracker.IsReady(level);
        Turn turn{view, screen, fallback, tracker.InBattle(), ready, simNow(), observer.UnitsDeployed()};
        (prefixBot && inPrefix() ? *prefixBot : *bot).Act(turn);
        // Where there is nothing to tap, or tapping does nothing, the game's own entry points stand in.
        if (auto failure = policy.Check(view, level, ready, simNow())) {
            summary.failure = *failure;
            loop.Stop();
        }
    });
    loop.afterStep.Add(key, [&] {
        run.AfterStep();
        if (recorder) recorder->AfterStep();
        if (replay)
            if (auto problem = replay->AfterStep()) {
                summary.failure = *problem;
                loop.Stop();
                return;
            }
        RunOutput::DrainLog(summary, log);
        afterFrame.Raise();
        if (tracker.InBattle() && tracker.BattleSeconds() > options_.maxGameMinutes * 60.0) {
            tracker.Finish("timeout");
            summary.failure = fmt::format("level {} ran past {} game minute(s)", tracker.Current().level,
                                          options_.maxGameMinutes);
            loop.Stop();
            return;
        }
        if (prefixBattles > prefixBattlesMax) {
            summary.failure = fmt::format("the greedy player did not reach level {} within {} battles",
                                          options_.fromLevel, prefixBattlesMax);
            loop.Stop();
            return;
        }
        if (tracker.InBattle()) idleSince = simNow();
        if (!tracker.InBattle() && levelsLeft() && simNow() - idleSince > RunOutput::kStuckSeconds) {
            summary.failure = fmt::format("no battle started within {:.0f} s ({})", RunOutput::kStuckSeconds,
                                          view.Level() ? "a level is loaded" : "no level is registered");
            loop.Stop();
        }
    });
    loop.Run();

    // As the game quits: the game manager saves.
    host.ApplicationQuit();
    std::string saveError;
    for (const auto& e : engine::Log::Entries())
        if (e.level == engine::LogLevel::Error && e.text.rfind("Save file", 0) == 0) saveError = e.text;
    RunOutput::DrainLog(summary, log);
    // What is on disk, not what the game meant to write; a write that failed logged why.
    const auto onDisk = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                        Pathrift::SaveManager::fileName);
    RunOutput::DrainLog(summary, log);
    summary.savedLevel = onDisk ? onDisk->currentLevel : 0;
    summary.saveFailure = saveError;
    summary.fallbacks = fallback.Uses();
    summary.taps = screen.Taps();
    run.Finish(summary, options_, replay ? &*replay : nullptr, recorder ? &*recorder : nullptr, levelReports,
               out);
    return summary;
}

}  // namespace app
