/*
 * Gathers the modules' registration and reset functions behind two calls. Registration runs once
 * per process, engine types first and then those of the game modules, while the reset clears the
 * static state of the kit, lane, field and UI modules. A reset leaves the registration flag set,
 * so types are not registered again for a fresh game.
 */
#include "game/GameRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "game/field/FieldRegistration.h"
#include "game/kit/KitRegistration.h"
#include "game/lane/LaneRegistration.h"
#include "game/ui/UiRegistration.h"
#include "game/units/field/FieldUnitRegistration.h"
#include "game/units/lane/LaneUnitRegistration.h"
#include "game/units/statemachine/StateMachineRegistration.h"

namespace game {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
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
