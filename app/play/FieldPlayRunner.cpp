/*
 * Plays field levels in a frame loop driven by three handlers. Before each step the finger is fed
 * and either a recording or the bot decides the input; after it the tracker, recorder and log
 * catch up and the time limits are tested; whenever a battle ends, its result goes into the
 * summary and the reports. The handlers share the summary, the finger and the tracker as locals of
 * Run, which therefore outlive the loop. Failures are written to the summary and stop the loop,
 * and the closing steps run either way.
 */
#include "app/play/FieldPlayRunner.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/bots/FieldBot.h"
#include "app/bots/FieldFinger.h"
#include "app/bots/FieldGameView.h"
#include "app/play/FieldLevelTracker.h"
#include "app/play/PlayReport.h"
#include "app/play/RunHost.h"
#include "app/play/RunOutput.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "game/field/SaveManager.h"

namespace app {

PlaySummary FieldPlayRunner::Run(std::FILE* out, std::FILE* log) {
    PlaySummary summary;
    RunHost run(options_);
    engine::Host& host = run.Engine();
    std::optional<InputRecorder> recorder;
    if (!run.Start(summary, options_, recorder, log)) return summary;

    auto bot = FieldBot::Make(options_.bot, options_.seed);
    FieldFinger finger;
    if (recorder) recorder->Attach(finger);
    std::optional<ReplayPlayer> replay;
    if (options_.replay) replay.emplace(*options_.replay);
    std::vector<std::string> levelReports;
    FieldGameView view;
    FieldLevelTracker tracker;
    engine::FrameLoop loop(host);
    auto simNow = [] { return engine::Time::UnscaledNow(); };
    auto levelsLeft = [&] { return static_cast<int>(summary.levels.size()) < options_.levels; };
    double idleSince = 0;

    const auto key = engine::DelegateKey::Explicit(this);
    tracker.levelEnded.Add(key, [&](const LevelResult& level) {
        // The wait for the next battle is measured from the end of this one.
        idleSince = simNow();
        RunOutput::Count(summary, level);
        levelReports.push_back(PlayReport::LevelJson(level));
        if (recorder) recorder->LevelEnded(level);
        RunOutput::Print(out, options_.json ? levelReports.back() : PlayReport::LevelLine(level));
    });
    loop.beforeStep.Add(key, [&] {
        // Tested before any input, so no tap is made once the last level has ended or a stop was
        // asked for.
        if (!levelsLeft() || stopRequested_) {
            loop.Stop();
            return;
        }
        // Fed on every frame, unlike the bot's decisions, so a gesture can continue between them.
        finger.Feed();
        // A recording stands in for the player.
        if (replay) {
            if (auto problem = replay->BeforeStep(finger)) {
                summary.failure = *problem;
                loop.Stop();
            }
            return;
        }
        if (engine::Time::FrameCount() % RunOutput::kFramesPerDecision != 0) return;
        view.Refresh();
        // Built from a view refreshed just above, so the bot judges the level and its readiness as
        // they stand on this frame.
        FieldTurn turn{view, finger, tracker.InBattle(), tracker.IsReady(view.Level()), simNow()};
        bot->Act(turn);
    });
    loop.afterStep.Add(key, [&] {
        run.AfterStep();
        // Has to follow the step, so that units which went out of play during this frame are
        // counted now.
        tracker.Observe();
        if (recorder) recorder->AfterStep();
        if (replay)
            if (auto problem = replay->AfterStep()) {
                summary.failure = *problem;
                loop.Stop();
                return;
            }
        RunOutput::DrainLog(summary, log);
        afterFrame_.Raise();
        // A limit of 2 minutes allows 120 s of unscaled time. Finish raises levelEnded, so the
        // level cut short is reported too, and its result stays readable for the message below.
        if (tracker.InBattle() && tracker.BattleSeconds() > options_.maxGameMinutes * 60.0) {
            tracker.Finish("timeout");
            summary.failure = fmt::format("field level {} ran past {} game minute(s)",
                                          tracker.Current().level, options_.maxGameMinutes);
            loop.Stop();
            return;
        }
        // Moving the mark along during a battle means only time between battles counts as being
        // stuck. The check for levels left keeps the end of the last level from looking like a
        // stall.
        if (tracker.InBattle()) idleSince = simNow();
        if (!tracker.InBattle() && levelsLeft() && simNow() - idleSince > RunOutput::kStuckSeconds) {
            summary.failure =
                fmt::format("no field battle started within {:.0f} s ({})", RunOutput::kStuckSeconds,
                            view.Level() ? "a field level is loaded" : "no field level is loaded");
            loop.Stop();
        }
    });
    loop.Run();

    // Quitting comes before the last drain, so messages logged while the game shuts down still
    // reach the summary.
    host.ApplicationQuit();
    RunOutput::DrainLog(summary, log);
    summary.savedLevel = Skirmora::SaveManager::currentSave.currentLevel;
    summary.taps = finger.Taps() + finger.Drags();
    run.Finish(summary, options_, replay ? &*replay : nullptr, recorder ? &*recorder : nullptr, levelReports,
               out);
    return summary;
}

}  // namespace app
