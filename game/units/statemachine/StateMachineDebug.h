#pragma once
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateTransition.h"

namespace UnitStateMachine {

// Inspection records for tools; the running machine does not use them.

// A transition and the value it had.
template <class TUnit>
struct StateTransistionValueDebug {
    const StateTransition<TUnit>* transition = nullptr;
    bool value = false;

    engine::Color GetColor() const { return value ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1}; }

    static void Describe(engine::Fields<StateTransistionValueDebug>& f) {
        f.Add("transition", &StateTransistionValueDebug::transition)
            .Add("value", &StateTransistionValueDebug::value);
    }
};

// A transition taken toward a target, and the state it led to.
template <class TUnit, class TTargetable>
struct StateTransistionDebug {
    engine::Ref<TTargetable> target;
    const StateTransition<TUnit>* transition = nullptr;
    const State<TUnit>* nextState = nullptr;

    static void Describe(engine::Fields<StateTransistionDebug>& f) {
        f.Add("target", &StateTransistionDebug::target)
            .Add("transition", &StateTransistionDebug::transition)
            .Add("nextState", &StateTransistionDebug::nextState);
    }
};

}  // namespace UnitStateMachine
