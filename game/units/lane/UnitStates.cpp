/*
 * Forwards each state hook and transition test to the unit passed in. The states keep no data, so
 * one instance can serve many units, while target, speed and attack timing live in the unit.
 */
#include "game/units/lane/UnitStates.h"

#include "game/units/lane/Unit.h"

namespace Pathrift {

void StateGoToObjective::OnEnter(Unit& unit) const {
    // Drops the old target, because the target-found transition tests only for a held reference
    // and would otherwise fire on it before a new scan.
    unit.ClearTarget();
}
void StateGoToObjective::OnUpdate(Unit& unit) const {
    unit.CheckTargets();
}
void StateGoToObjective::OnFrameUpdate(Unit& unit) const {
    unit.CheckFront();
    unit.MoveForward();
}

void StateAttack::OnEnter(Unit& unit) const {
    const auto* data = unit.Data();
    // OnFrameUpdate tests the same flag to skip MoveForward, so the two conditions must stay in
    // step.
    if (data && data->stopMovingWhileAttacking) unit.SetSpeed(0.f);
    unit.AttackStartUp();
}
void StateAttack::OnUpdate(Unit& unit) const {
    unit.TryAttack();
}
void StateAttack::OnFrameUpdate(Unit& unit) const {
    unit.FaceTarget();
    const auto* data = unit.Data();
    // A unit without data keeps moving while it attacks.
    if (!(data && data->stopMovingWhileAttacking)) unit.MoveForward();
}

void StateWait::OnEnter(Unit& unit) const {
    unit.ClearTarget();
}

bool StateTargetAlive::TransitionPredicatImpl(Unit& unit) const {
    return unit.IsTargetAlive();
}
bool StateTargetInRange::TransitionPredicatImpl(Unit& unit) const {
    return unit.IsTargetInAttackRange();
}
bool StateTransitionAttack::TransitionPredicatImpl(Unit& unit) const {
    return unit.IsAttackReady();
}
bool StateTransitionTargetFound::TransitionPredicatImpl(Unit& unit) const {
    return unit.HasTargetReference();
}

}  // namespace Pathrift
