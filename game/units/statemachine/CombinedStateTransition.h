#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/ReadContext.h"
#include "game/units/statemachine/StateTransition.h"

namespace UnitStateMachine {

enum class CombinedStateTransitionOperator : std::int32_t { and_ = 0, or_ = 1 };

constexpr auto EnumEntries(CombinedStateTransitionOperator) {
    return std::array{std::pair{CombinedStateTransitionOperator::and_, "and"},
                      std::pair{CombinedStateTransitionOperator::or_, "or"}};
}

// Combines other conditions with `and` or `or`, evaluated left to right with short circuit.
// Its own `not` applies on top of the combined result.
template <class TUnit>
class CombinedStateTransition : public StateTransition<TUnit> {
public:
    using Transition = StateTransition<TUnit>;

    bool TransitionPredicatImpl(TUnit& unit) const override {
        switch (operator_) {
            case CombinedStateTransitionOperator::and_:
                for (const Transition* t : transistions)
                    if (t && !t->TransitionPredicate(unit)) return false;
                return true;
            case CombinedStateTransitionOperator::or_:
                for (const Transition* t : transistions)
                    if (t && t->TransitionPredicate(unit)) return true;
                return false;
        }
        return false;  // a value outside the enumeration
    }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        Transition::Describe(f);
        f.Add("operator", &CombinedStateTransition::operator_)
            .Add("transistions", &CombinedStateTransition::transistions);
    }

    void OnLoaded(engine::ReadContext& ctx) override {
        engine::ReadContext::Scope list(ctx, "transistions");
        for (std::size_t i = 0; i < transistions.size(); ++i)
            if (!transistions[i]) {
                engine::ReadContext::Scope item(ctx, std::to_string(i));
                ctx.Error("expected a transition, not null");
            }
    }

    CombinedStateTransitionOperator operator_ = CombinedStateTransitionOperator::and_;
    // In evaluation order; entries may be combined transitions themselves. A null entry (only
    // possible for objects built in code) is skipped.
    std::vector<const Transition*> transistions;
};

}  // namespace UnitStateMachine
