/*
 * Gives the lane battle its own short names for the shared machine templates, all bound to the
 * same unit type. Because the unit is a template argument, a state or transition of this battle
 * cannot be put into a profile of the field battle: the pointer types differ and the compiler
 * rejects it.
 */
#pragma once
// The state machine of the lane battle, driving Pathrift::Unit.
#include "game/units/statemachine/CombinedStateTransition.h"
#include "game/units/statemachine/FiniteStateMachine.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineDebug.h"
#include "game/units/statemachine/StateMachineProfile.h"
#include "game/units/statemachine/StateName.h"
#include "game/units/statemachine/StateTransition.h"

namespace Pathrift {

// Stays incomplete here, since an alias does not instantiate its template.
class Unit;
class ITargetable;

using StateName = UnitStateMachine::StateName;
using State = UnitStateMachine::State<Unit>;
using StateTransition = UnitStateMachine::StateTransition<Unit>;
using CombinedStateTransitionOperator = UnitStateMachine::CombinedStateTransitionOperator;
using CombinedStateTransition = UnitStateMachine::CombinedStateTransition<Unit>;
using TransitionStatePair = UnitStateMachine::TransitionStatePair<Unit>;
using StateTransitions = UnitStateMachine::StateTransitions<Unit>;
using StateMachineProfile = UnitStateMachine::StateMachineProfile<Unit>;
using FiniteStateMachine = UnitStateMachine::FiniteStateMachine<Unit>;
using StateTransistionValueDebug = UnitStateMachine::StateTransistionValueDebug<Unit>;
using StateTransistionDebug = UnitStateMachine::StateTransistionDebug<Unit, ITargetable>;

}  // namespace Pathrift
