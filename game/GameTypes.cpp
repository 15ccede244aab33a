#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace game
