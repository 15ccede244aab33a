#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/units/statemachine/StateName.h"

namespace UnitStateMachine {

// Base of every concrete state: a shared, stateless data asset. One state object serves every
// unit at once, so the hooks are const and keep all per-unit data on the unit they are given.
//
// A concrete state passes its fixed name to the constructor and overrides the hooks it needs.
// Inside a state, StateName names the accessor, so the enumeration is written qualified:
//   class StateWait : public Pathrift::State {
//   public:
//       StateWait() : State(Pathrift::StateName::Wait) {}
//       void OnEnter(Pathrift::Unit& unit) const override;
//   };
template <class TUnit>
class State : public engine::Asset {
public:
    using UnitType = TUnit;

    explicit State(UnitStateMachine::StateName name) {
        engine::Log::Info("creating new state : " + StateNameText(name));
        stateName = name;
    }

    UnitStateMachine::StateName StateName() const { return stateName; }
    void SetStateName(UnitStateMachine::StateName name) { stateName = name; }

    // When the machine enters the state.
    virtual void OnEnter(TUnit& /*unit*/) const {}
    // On evaluation frames in which no transition of the state fired.
    virtual void OnUpdate(TUnit& /*unit*/) const {}
    // Every frame while the state is current.
    virtual void OnFrameUpdate(TUnit& /*unit*/) const {}
    // Never called by the machine.
    virtual void OnPhysicsUpdate(TUnit& /*unit*/) const {}
    // When the machine leaves the state.
    virtual void OnExit(TUnit& /*unit*/) const {}

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("stateName", &State::stateName);
    }

protected:
    UnitStateMachine::StateName stateName = UnitStateMachine::StateName::Attacking;
};

}  // namespace UnitStateMachine
