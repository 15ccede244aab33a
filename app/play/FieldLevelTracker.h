#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/play/PlayTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"

namespace Skirmora::Leveldesign {
class FieldLevel;
}

namespace app {

// Follows field battles through the game's callbacks: a battle begins when the field game
// manager starts the game on the loaded field level and ends when that level is won or lost (or
// when the run gives up on it, Finish). It counts the player's deployments, the opponent's units
// killed (seen spawned, then gone from play while the battle runs) and the bases the player took.
// Make it after game::ResetGameState, which drops every game-start handler.
class FieldLevelTracker {
public:
    FieldLevelTracker();
    FieldLevelTracker(const FieldLevelTracker&) = delete;
    FieldLevelTracker& operator=(const FieldLevelTracker&) = delete;

    engine::Event<const LevelResult&> levelEnded;

    bool InBattle() const { return inBattle_; }
    // Whether a battle may start on the level: it is loaded, no battle runs, none was fought on it.
    bool IsReady(const Skirmora::Leveldesign::FieldLevel* level) const;
    double BattleSeconds() const;
    const LevelResult& Current() const { return current_; }
    int UnitsDeployed() const { return current_.unitsDeployed; }

    // Once a frame, after the game's updates: looks at the opponent's units in play.
    void Observe();
    void Finish(const std::string& result);

private:
    void OnGameStart();

    bool inBattle_ = false;
    std::uint64_t playedLevel_ = 0;
    engine::Ref<Skirmora::Leveldesign::FieldLevel> level_;
    LevelResult current_;
    double startGameTime_ = 0;
    double startSimTime_ = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> enemiesInPlay_;  // object id → spawn serial
    engine::ScopedConnection started_, won_, lost_, deployed_;
    std::vector<engine::ScopedConnection> conquered_;
};

}  // namespace app
