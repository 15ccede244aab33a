#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineText.h"
#include "game/units/statemachine/StateTransition.h"

namespace UnitStateMachine {

// One outgoing transition: when `transistion` holds, the machine enters `state`.
template <class TUnit>
struct TransitionStatePair {
    const StateTransition<TUnit>* transistion = nullptr;
    const State<TUnit>* state = nullptr;

    static void Describe(engine::Fields<TransitionStatePair>& f) {
        f.Add("transistion", &TransitionStatePair::transistion).Add("state", &TransitionStatePair::state);
    }
};

// A state and its outgoing transitions in priority order (the first that holds wins).
template <class TUnit>
struct StateTransitions {
    const State<TUnit>* state = nullptr;
    std::vector<TransitionStatePair<TUnit>> transitions;

    static void Describe(engine::Fields<StateTransitions>& f) {
        f.Add("state", &StateTransitions::state).Add("transitions", &StateTransitions::transitions);
    }
};

// The states a unit kind may be in, their transitions, the initial state and the evaluation
// period. Shared by every unit whose template names it.
//
// Content (states are referred to by file so that every mention is the same state object;
// transitions may be files or written inline):
//   {"type": "Pathrift.StateMachineProfile",
//    "InitialState": "profiles/lane/states/GoToObjective",
//    "framesBetweenUpdates": 5,
//    "stateTransitions": [
//      {"state": "profiles/lane/states/GoToObjective",
//       "transitions": [{"transistion": {"type": "Pathrift.StateTransitionTargetFound"},
//                        "state": "profiles/lane/states/Attacking"}]},
//      {"state": "profiles/lane/states/Attacking", "transitions": [...]}]}
template <class TUnit>
class StateMachineProfile : public engine::Asset {
public:
    using UnitType = TUnit;

    std::vector<StateTransitions<TUnit>> stateTransitions;
    // Entered whenever the machine is enabled; needs its own entry in stateTransitions.
    const State<TUnit>* InitialState = nullptr;
    std::uint32_t framesBetweenUpdates = 5;

    static void Describe(engine::Fields<StateMachineProfile>& f) {
        f.Add("stateTransitions", &StateMachineProfile::stateTransitions)
            .Add("InitialState", &StateMachineProfile::InitialState)
            .Add("framesBetweenUpdates", &StateMachineProfile::framesBetweenUpdates);
    }

    // A profile that cannot run is refused at load. A transition into a state without an entry
    // still loads (the machine reports it when the transition fires) but is worth a warning.
    void OnLoaded(engine::ReadContext& ctx) override {
        using Scope = engine::ReadContext::Scope;
        std::unordered_set<const State<TUnit>*> listed;
        {
            Scope s(ctx, "stateTransitions");
            for (std::size_t i = 0; i < stateTransitions.size(); ++i) {
                Scope item(ctx, std::to_string(i));
                const auto& entry = stateTransitions[i];
                if (!entry.state) {
                    Scope st(ctx, "state");
                    ctx.Error("expected a state, not null");
                } else if (!listed.insert(entry.state).second) {
                    Scope st(ctx, "state");
                    ctx.Error(fmt::format("state '{}' is listed twice", AssetDisplayText(entry.state)));
                }
                Scope list(ctx, "transitions");
                for (std::size_t j = 0; j < entry.transitions.size(); ++j) {
                    Scope pair(ctx, std::to_string(j));
                    if (!entry.transitions[j].transistion) {
                        Scope t(ctx, "transistion");
                        ctx.Error("expected a transition, not null");
                    }
                    if (!entry.transitions[j].state) {
                        Scope t(ctx, "state");
                        ctx.Error("expected a state, not null");
                    }
                }
            }
        }
        {
            Scope s(ctx, "InitialState");
            if (!InitialState)
                ctx.Error("expected the initial state, not null");
            else if (!listed.count(InitialState))
                ctx.Error(fmt::format("the initial state '{}' has no entry in stateTransitions",
                                      AssetDisplayText(InitialState)));
        }
        if (framesBetweenUpdates == 0) {
            Scope s(ctx, "framesBetweenUpdates");
            ctx.Error("expected a period of at least 1 frame");
        }
        if (ctx.HasErrors()) return;
        for (std::size_t i = 0; i < stateTransitions.size(); ++i)
            for (std::size_t j = 0; j < stateTransitions[i].transitions.size(); ++j) {
                const State<TUnit>* target = stateTransitions[i].transitions[j].state;
                if (!listed.count(target))
                    engine::Log::Warning(fmt::format(
                        "content/{}: /stateTransitions/{}/transitions/{}/state: state '{}' has no entry in "
                        "stateTransitions; this transition will be refused at run time",
                        ctx.File(), i, j, AssetDisplayText(target)));
            }
    }
};

}  // namespace UnitStateMachine
