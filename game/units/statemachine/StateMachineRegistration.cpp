#include "game/units/statemachine/StateMachineRegistration.h"

#include "game/units/statemachine/FieldStateMachine.h"
#include "game/units/statemachine/LaneStateMachine.h"

namespace game {

// The machine components are not here: registering one needs its unit type complete, so each
// unit module registers its own with RegisterMachine beside its unit.
void RegisterStateMachineTypes() {
    using namespace UnitStateMachine::ContentNames;
    UnitStateMachine::RegisterFrameworkAssets<Pathrift::Unit>(kLaneTransition, kLaneCombinedTransition,
                                                              kLaneProfile);
    UnitStateMachine::RegisterFrameworkAssets<Skirmora::Units::Unit>(kFieldTransition,
                                                                     kFieldCombinedTransition, kFieldProfile);
}

}  // namespace game
