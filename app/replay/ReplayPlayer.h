#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/InputLog.h"

namespace app {

class DirectCallFallback;
class FieldFinger;
class GameView;
class TouchScreen;

// Plays a recording back in place of a player: before each step it feeds the inputs recorded
// for that frame, through the same finger and fallback a player uses (a field player's finger
// for a field recording); after each step it checks
// the game against the recorded fingerprint of that frame, and at the end the level reports.
// A difference is reported as one line naming where the replay left the recording.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const InputLog& log) : log_(log) {}

    // A problem feeding this frame's inputs (a unit the game does not know, a refused tap).
    std::optional<std::string> BeforeStep(GameView& view, TouchScreen& screen, DirectCallFallback& fallback);
    std::optional<std::string> BeforeStep(FieldFinger& finger);
    std::optional<std::string> AfterStep();
    std::optional<std::string> Compare(const std::vector<std::string>& levelReports, long frames) const;

private:
    const InputLog& log_;
    std::size_t nextInput_ = 0;
    std::size_t nextCheckpoint_ = 0;
};

}  // namespace app
