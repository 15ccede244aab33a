#pragma once

namespace game {

// Registers every component and asset type of the game for content loading. Idempotent.
void RegisterGameTypes();

}  // namespace game
