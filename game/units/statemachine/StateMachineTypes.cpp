/*
 * Registers the shared transition, combined transition and profile templates once for each
 * battle's unit type. The content names differ between the two calls, so content picks the battle
 * by the type name it writes.
 */
#include "game/units/statemachine/StateMachineTypes.h"

#include "game/units/statemachine/FieldStateMachine.h"
#include "game/units/statemachine/LaneStateMachine.h"

namespace game {

void RegisterStateMachineTypes() {
    using namespace UnitStateMachine::ContentNames;
    UnitStateMachine::RegisterFrameworkAssets<Pathrift::Unit>(kLaneTransition, kLaneCombinedTransition,
                                                              kLaneProfile);
    UnitStateMachine::RegisterFrameworkAssets<Skirmora::Units::Unit>(kFieldTransition,
                                                                     kFieldCombinedTransition, kFieldProfile);
}

}  // namespace game
