#pragma once
#include "game/units/statemachine/LaneStateMachine.h"

namespace Pathrift {

class Unit;

// The lane unit's states: shared assets that only call the unit they are given.

// Travels the lane, queueing behind friends, and scans for targets on evaluation frames.
class StateGoToObjective : public State {
public:
    StateGoToObjective() : State(Pathrift::StateName::GoToObjective) {}
    void OnEnter(Unit& unit) const override;
    void OnUpdate(Unit& unit) const override;
    void OnFrameUpdate(Unit& unit) const override;
};

// Faces the target and attacks it when the attack period has run.
class StateAttack : public State {
public:
    StateAttack() : State(Pathrift::StateName::Attacking) {}
    void OnEnter(Unit& unit) const override;
    void OnUpdate(Unit& unit) const override;
    void OnFrameUpdate(Unit& unit) const override;
};

// Does nothing.
class StateWait : public State {
public:
    StateWait() : State(Pathrift::StateName::Wait) {}
    void OnEnter(Unit& unit) const override;
};

// The lane unit's transition conditions.
class StateTargetAlive : public StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

class StateTargetInRange : public StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

// The attack period has elapsed since the last attack.
class StateTransitionAttack : public StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

// A target reference is held (a destroyed target still counts).
class StateTransitionTargetFound : public StateTransition {
public:
    bool TransitionPredicatImpl(Unit& unit) const override;
};

}  // namespace Pathrift
