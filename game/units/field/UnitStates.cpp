/*
 * Connects the field state machine to Unit: states pass enter, evaluation and frame calls on to
 * the unit, and transitions ask it yes-or-no questions. They keep no data of their own here, so
 * everything that changes lives in the Unit passed in.
 */
#include "game/units/field/UnitStates.h"

#include "game/units/field/Unit.h"

namespace Skirmora::Units::StateMachine {

namespace {
// A unit with no agent, or an inactive one, is left alone.
void SetAgentStopped(Unit& unit, bool stopped) {
    if (auto* agent = unit.Agent(); agent && agent->IsActiveAndEnabled()) agent->SetStopped(stopped);
}
}  // namespace

void StateGoToObjective::OnEnter(Unit& unit) const {
    SetAgentStopped(unit, false);
}
void StateGoToObjective::OnUpdate(Unit& unit) const {
    unit.CheckTargetsInSight();
}

void StateAttack::OnEnter(Unit& unit) const {
    SetAgentStopped(unit, true);
}
void StateAttack::OnUpdate(Unit& unit) const {
    // The scan goes first, so that a priority target it picks is the one attacked in the same
    // call.
    unit.CheckPriorityTargetsInSight();
    unit.TryAttack();
}
void StateAttack::OnFrameUpdate(Unit& unit) const {
    unit.FaceTarget();
}

void StateAttackTurret::OnUpdate(Unit& unit) const {
    unit.CheckPriorityTargetsInSight();
    unit.TryAttack();
}
void StateAttackTurret::OnFrameUpdate(Unit& unit) const {
    unit.FaceTarget();
}

void StateWaitTurret::OnEnter(Unit& unit) const {
    // StateTransitionTargetFound accepts even a despawned target, so a kept reference would count
    // as found before any new scan.
    unit.SetTarget(nullptr);
}
void StateWaitTurret::OnUpdate(Unit& unit) const {
    unit.CheckTargetsInSight();
}

}  // namespace Skirmora::Units::StateMachine

namespace Skirmora::Units {

bool StateTargetAlive::TransitionPredicatImpl(Unit& unit) const {
    return unit.IsTargetAlive();
}
bool StateTargetInRange::TransitionPredicatImpl(Unit& unit) const {
    return unit.IsTargetInAttackRange();
}
bool StateTransitionTargetFound::TransitionPredicatImpl(Unit& unit) const {
    return unit.HasTargetReference();
}
bool StateTransitionTargetIsEnemy::TransitionPredicatImpl(Unit& unit) const {
    ITargetable* target = unit.CurrentTarget();
    // Without settings the unit's side is unknown and the answer is false.
    return target && unit.Settings() && target->GetOwner() != unit.Settings()->unitOwner;
}

}  // namespace Skirmora::Units
