/*
 * Ties the generic machine templates to one battle's unit type through aliases alone, so every
 * behaviour comes from the included headers. The unit and target types are only forward declared,
 * which lets the unit's own header include this one and hold pointers to these types. Code that
 * creates or registers the machine must also include the full unit definition.
 */
#pragma once
// The state machine of the free-field battle, driving Skirmora::Units::Unit. The transition
// types live at the top of Skirmora, the rest in Skirmora::Units::StateMachine.
#include "game/units/statemachine/CombinedStateTransition.h"
#include "game/units/statemachine/FiniteStateMachine.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineDebug.h"
#include "game/units/statemachine/StateMachineProfile.h"
#include "game/units/statemachine/StateName.h"
#include "game/units/statemachine/StateTransition.h"

namespace Skirmora {

// Needed only as the target type of the StateTransistionDebug alias; naming that alias does not
// require the definition.
class ITargetable;
namespace Units {
class Unit;
}

using StateTransition = UnitStateMachine::StateTransition<Units::Unit>;
using CombinedStateTransitionOperator = UnitStateMachine::CombinedStateTransitionOperator;
using CombinedStateTransition = UnitStateMachine::CombinedStateTransition<Units::Unit>;

}  // namespace Skirmora

namespace Skirmora::Units::StateMachine {

using StateName = UnitStateMachine::StateName;
using State = UnitStateMachine::State<Unit>;
using TransitionStatePair = UnitStateMachine::TransitionStatePair<Unit>;
using StateTransitions = UnitStateMachine::StateTransitions<Unit>;
using StateMachineProfile = UnitStateMachine::StateMachineProfile<Unit>;
using FiniteStateMachine = UnitStateMachine::FiniteStateMachine<Unit>;
using StateTransistionValueDebug = UnitStateMachine::StateTransistionValueDebug<Unit>;
using StateTransistionDebug = UnitStateMachine::StateTransistionDebug<Unit, Skirmora::ITargetable>;

}  // namespace Skirmora::Units::StateMachine
