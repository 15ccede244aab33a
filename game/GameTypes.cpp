/*
 * Calls the engine's type registration and then the game modules' own, guarded by a static flag,
 * and offers a matching reset of the modules' static state.
 */
#include "game/GameTypes.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "game/field/FieldTypes.h"
#include "game/kit/KitTypes.h"
#include "game/lane/LaneTypes.h"
#include "game/ui/UiTypes.h"
#include "game/units/field/FieldUnitTypes.h"
#include "game/units/lane/LaneUnitTypes.h"
#include "game/units/statemachine/StateMachineTypes.h"

namespace game {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call made from inside one of them returns at once instead
    // of registering the types twice.
    done = true;
    engine::RegisterEngineTypes();
    RegisterStateMachineTypes();
    TARVENGameKit::RegisterKitTypes();
    Pathrift::RegisterLaneTypes();
    Pathrift::RegisterLaneUnitTypes();
    Skirmora::Units::RegisterFieldUnitTypes();
    Skirmora::RegisterFieldTypes();
    Skirmora::UI::RegisterUiTypes();
}

void ResetGameState() {
    TARVENGameKit::ResetKitStatics();
    Pathrift::ResetLaneStatics();
    Skirmora::ResetFieldStatics();
    Skirmora::UI::ResetUiStatics();
}

}  // namespace game
