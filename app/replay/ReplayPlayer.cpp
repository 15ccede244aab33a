/*
 * Moves two cursors forward through the log, one over inputs and one over checkpoints. A
 * BeforeStep overload gives the inputs due at the current frame, AfterStep compares fingerprints,
 * and Compare settles the reports and the frame count at the end. The engine's frame counter ties
 * the replay to the recording, so the calls must sit around the step as they did when recording.
 * The log is held by reference and has to outlive the player.
 */
#include "app/replay/ReplayPlayer.h"

#include <fmt/format.h>

#include "app/bots/DirectCallFallback.h"
#include "app/bots/FieldFinger.h"
#include "app/bots/GameView.h"
#include "app/bots/TouchScreen.h"
#include "app/replay/StateHash.h"
#include "engine/core/Time.h"
#include "game/lane/GameManager.h"
#include "game/units/lane/UnitData.h"

namespace app {

namespace {
// Finds the unit by asset path, which is all the log keeps of it. Null when there is no lane game
// or no deck unit has that path; the deploy then counts as not given.
const Pathrift::UnitData* DeckUnit(const std::string& asset) {
    auto* game = Pathrift::GameManager::Instance();
    if (!game) return nullptr;
    for (const auto* unit : game->DeckUnits())
        if (unit && unit->AssetPath() == asset) return unit;
    return nullptr;
}

std::string NotGiven(const InputLog::Input& input) {
    const bool gesture = input.kind == "tap" || input.kind == "drag";
    return fmt::format("the replay left the recording at frame {}: its {} could not be given", input.frame,
                       gesture ? input.kind : input.kind + " call");
}
}  // namespace

std::optional<std::string> ReplayPlayer::BeforeStep(GameView& view, TouchScreen& screen,
                                                    DirectCallFallback& fallback) {
    const long frame = engine::Time::FrameCount();
    // Inputs that share a frame are given in recorded order. One recorded for frame 120 but first
    // met at frame 121 is reported, not given late, as it would act on a different state.
    for (; nextInput_ < log_.inputs.size() && log_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        const auto& input = log_.inputs[nextInput_];
        bool fed = false;
        if (input.frame < frame) {
            fed = false;
        } else if (input.kind == "tap") {
            fed = screen.Tap(input.at);
        } else if (input.kind == "start") {
            view.Refresh();
            fed = fallback.StartGame(view.HudScreen());
        } else if (input.kind == "deploy") {
            const auto* unit = DeckUnit(input.unit);
            fed = unit && fallback.Deploy(*unit);
        } else if (input.kind == "continue") {
            fed = fallback.Continue();
        }
        // A kind that matches no branch ends here too, since fed is still false.
        if (!fed) return NotGiven(input);
    }
    return std::nullopt;
}

std::optional<std::string> ReplayPlayer::BeforeStep(FieldFinger& finger) {
    const long frame = engine::Time::FrameCount();
    // The same walk for a field game, where only taps and drags can be given; a fallback call such
    // as "deploy" counts as a failure.
    for (; nextInput_ < log_.inputs.size() && log_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        const auto& input = log_.inputs[nextInput_];
        bool fed = false;
        if (input.frame < frame)
            fed = false;
        else if (input.kind == "tap")
            fed = finger.Tap(input.at);
        else if (input.kind == "drag")
            fed = finger.Drag(input.at, input.to, input.moveFrames);
        if (!fed) return NotGiven(input);
    }
    return std::nullopt;
}

std::optional<std::string> ReplayPlayer::AfterStep() {
    const long frame = engine::Time::FrameCount();
    // The fingerprint is computed only on a frame that has a checkpoint, which spares the other
    // frames the walk over all scenes.
    if (nextCheckpoint_ >= log_.checkpoints.size() || log_.checkpoints[nextCheckpoint_].frame != frame)
        return std::nullopt;
    const auto& checkpoint = log_.checkpoints[nextCheckpoint_++];
    if (checkpoint.hash == StateHash::Game()) return std::nullopt;
    return fmt::format(
        "the replay left the recording at frame {} ({:.1f} s of game): the game's state differs", frame,
        engine::Time::Now());
}

std::optional<std::string> ReplayPlayer::Compare(const std::vector<std::string>& levelReports,
                                                 long frames) const {
    // Runs to the end of the longer list, so a missing or extra level shows: two recorded reports
    // against one replayed make level 2 read "nothing" instead of the recorded report.
    for (std::size_t i = 0; i < log_.levelReports.size() || i < levelReports.size(); ++i) {
        const std::string recorded = i < log_.levelReports.size() ? log_.levelReports[i] : "nothing";
        const std::string replayed = i < levelReports.size() ? levelReports[i] : "nothing";
        if (recorded != replayed)
            return fmt::format("the replay's level {} differs from the recording: {} instead of {}", i + 1,
                               replayed, recorded);
    }
    if (frames != log_.frames)
        return fmt::format("the replay ran {} frames, the recording {}", frames, log_.frames);
    return std::nullopt;
}

}  // namespace app
