#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace UnitStateMachine {

// Base of every transition condition: a shared, stateless data asset. The plain type is an
// unconditional transition (or, with `not`, one that never fires).
//
// A concrete condition overrides only the raw test:
//   class StateTargetAlive : public Pathrift::StateTransition {
//   public:
//       bool TransitionPredicatImpl(Pathrift::Unit& unit) const override { return unit.IsTargetAlive(); }
//   };
template <class TUnit>
class StateTransition : public engine::Asset {
public:
    using UnitType = TUnit;

    // The condition with `not` applied.
    bool TransitionPredicate(TUnit& unit) const { return TransitionPredicatImpl(unit) != not_; }
    // The raw condition.
    virtual bool TransitionPredicatImpl(TUnit& /*unit*/) const { return true; }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("not", &StateTransition::not_);
    }

    bool not_ = false;  // inverts the condition
};

}  // namespace UnitStateMachine
