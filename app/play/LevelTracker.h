#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/play/PlayTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"

namespace Pathrift {
class LevelObjectives;
}

namespace app {

class BattleObserver;

// Follows the lane battle through the game's own callbacks: a battle begins when the game
// manager starts the game on the level then loaded, and ends when that level is completed
// (victory) or failed (defeat), or when the run gives up on it (Finish). Every finished level
// becomes a LevelResult, announced by levelEnded. Times are the game's unscaled seconds.
// Make it after game::ResetGameState, which drops every game-start handler.
class LevelTracker {
public:
    explicit LevelTracker(BattleObserver& observer);
    LevelTracker(const LevelTracker&) = delete;
    LevelTracker& operator=(const LevelTracker&) = delete;

    engine::Event<const LevelResult&> levelEnded;

    bool InBattle() const { return inBattle_; }
    // The last battle has ended and no other has started since.
    bool Ended() const { return ended_; }
    double EndedAt() const { return endedAt_; }
    // The instance id of the level object last played on (0 before the first battle).
    std::uint64_t PlayedLevel() const { return playedLevel_; }
    // Whether a battle may start on `level`: one is loaded, no battle runs and none was fought on it.
    bool IsReady(const Pathrift::LevelObjectives* level) const;
    // Unscaled seconds since the running battle began.
    double BattleSeconds() const;
    // The battle being played, or the last one.
    const LevelResult& Current() const { return current_; }
    const std::vector<LevelResult>& Results() const { return results_; }

    // Ends the running battle with `result` ("victory", "defeat" or "timeout"); nothing when no
    // battle runs.
    void Finish(const std::string& result);

private:
    void OnGameStart();

    BattleObserver& observer_;
    bool inBattle_ = false;
    bool ended_ = false;
    double endedAt_ = 0;
    std::uint64_t playedLevel_ = 0;
    engine::Ref<Pathrift::LevelObjectives> level_;
    LevelResult current_;
    double startGameTime_ = 0;
    double startSimTime_ = 0;
    std::vector<LevelResult> results_;
    engine::ScopedConnection started_, completed_, failed_;
};

}  // namespace app
