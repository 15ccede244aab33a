#pragma once
#include "game/units/statemachine/FieldStateMachine.h"

namespace Skirmora::Units::StateMachine {

// The field unit's states: shared assets that only call the unit they are given.

// Walks (the agent resumed) toward whatever the last scan picked, scanning on evaluation frames.
class StateGoToObjective : public State {
public:
    StateGoToObjective() : State(StateMachine::StateName::GoToObjective) {}
    void OnEnter(Unit& unit) const override;
    void OnUpdate(Unit& unit) const override;
};

// Stops, faces the target, switches to a priority target in sight, and attacks.
class StateAttack : public State {
public:
    StateAttack() : State(StateMachine::StateName::Attacking) {}
    void OnEnter(Unit& unit) const override;
    void OnUpdate(Unit& unit) const override;
    void OnFrameUpdate(Unit& unit) const override;
};

// A turret's attack: as StateAttack, without touching the agent.
class StateAttackTurret : public State {
public:
    StateAttackTurret() : State(StateMachine::StateName::Attacking) {}
    void OnUpdate(Unit& unit) const override;
    void OnFrameUpdate(Unit& unit) const override;
};

// A turret without a target: drops the old one and scans until one is found.
class StateWaitTurret : public State {
public:
    StateWaitTurret() : State(StateMachine::StateName::Wait) {}
    void OnEnter(Unit& unit) const override;
    void OnUpdate(Unit& unit) const override;
};

// Leaves the unit's movement as it was.
class StateFollowTarget : public State {
public:
    StateFollowTarget() : State(StateMachine::StateName::FollowingTarget) {}
};

}  // namespace Skirmora::Units::StateMachine

namespace Skirmora::Units {

// A target is set and its health is above 0.
class StateTargetAlive : public Skirmora::StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

// A target is set and within attack range, measured to its surface.
class StateTargetInRange : public Skirmora::StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

// A target is set (one already despawned still counts).
class StateTransitionTargetFound : public Skirmora::StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

// A target is set and belongs to the other side.
class StateTransitionTargetIsEnemy : public Skirmora::StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

}  // namespace Skirmora::Units
