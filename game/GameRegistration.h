#pragma once

namespace game {

// Registers the engine (engine::RegisterEngineTypes), then every component and asset type of
// the game, for content loading. Idempotent.
void RegisterGameTypes();

// The one reset point of the game's process-wide state: singleton instances, the save
// managers' current records, the field module's running totals, pause state, events and
// colours. Tests and the runner call it (with a new engine::Host) to start a fresh game.
void ResetGameState();

}  // namespace game
