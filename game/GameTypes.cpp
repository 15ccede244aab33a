#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/units/statemachine/StateMachineTypes.h"

namespace game {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStateMachineTypes();
}

}  // namespace game
