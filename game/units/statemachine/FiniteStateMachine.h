#pragma once
#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineProfile.h"
#include "game/units/statemachine/StateMachineText.h"
#include "game/units/statemachine/StateTransition.h"

namespace UnitStateMachine {

// What the machine needs of the unit it drives: nothing but being a component on the machine's
// own scene object (found there when the machine is created, or set with SetUnitOwner). The
// machine never calls the unit; it hands it to the states and transitions, which call the
// unit's own operations. The machine type may be named while the unit is still incomplete (the
// unit's own header does); the unit must be complete where the machine is created or registered.
template <class TUnit>
concept DrivableUnit = std::derived_from<TUnit, engine::Component>;

// Per-unit component: holds the unit's current state, runs its hooks every frame and evaluates
// its outgoing transitions every framesBetweenUpdates frames, at a phase drawn per unit so that
// a crowd does not evaluate in the same frame.
//
// Set the profile before the object first becomes active (content does); every enable enters
// the profile's initial state.
template <class TUnit>
class FiniteStateMachine : public engine::Component {
public:
    using UnitType = TUnit;
    using StateType = State<TUnit>;
    using TransitionType = StateTransition<TUnit>;
    using PairType = TransitionStatePair<TUnit>;
    using ProfileType = StateMachineProfile<TUnit>;
    using TransitionMap = std::unordered_map<const StateType*, const std::vector<PairType>*>;

    static void Describe(engine::Fields<FiniteStateMachine>& f) {
        f.Add("profile", &FiniteStateMachine::profile);
    }

    const ProfileType* Profile() const { return profile; }
    // Rebuilds the map and draws a new phase; the current state stays as it is.
    void SetProfile(const ProfileType* value) {
        profile = value;
        Init();
    }
    TUnit* UnitOwner() const { return owner.Get(); }
    void SetUnitOwner(TUnit* unit) { owner = unit; }
    const StateType* CurrentState() const { return currentState; }
    const StateType* LastState() const { return lastState; }
    // This unit's phase within the evaluation period.
    std::int32_t RandFrameOffset() const { return randFrameOffset; }

    void Awake() override {
        static_assert(DrivableUnit<TUnit>, "a state machine drives a component on its own object");
        owner = GetComponent<TUnit>();
        Init();
    }

    void OnEnable() override {
        if (!profile) {
            engine::Log::Error(fmt::format("The state machine of {} has no profile; it stays idle",
                                           ComponentDisplayText(this)));
            return;
        }
        if (!owner) {
            engine::Log::Error(fmt::format("The state machine of {} has no unit to drive; it stays idle",
                                           ComponentDisplayText(this)));
            return;
        }
        ChangeState(profile->InitialState);
    }

    void Update() override {
        TUnit* unit = owner.Get();
        if (!unit || !currentState) return;
        currentState->OnFrameUpdate(*unit);

        std::int64_t period = profile ? std::max<std::uint32_t>(profile->framesBetweenUpdates, 1) : 1;
        if ((engine::Time::FrameCount() + randFrameOffset) % period != 0) return;

        if (currentTransitions) {
            for (const PairType& pair : *currentTransitions) {
                if (pair.transistion && pair.transistion->TransitionPredicate(*unit)) {
                    Transition(pair);
                    return;
                }
            }
        }
        currentState->OnUpdate(*unit);
    }

private:
    void Init() {
        randFrameOffset = 0;
        stateTransistionMap = TransitionMap();
        currentTransitions = nullptr;
        if (!profile) return;
        auto period = static_cast<int>(std::min<std::uint32_t>(profile->framesBetweenUpdates, INT_MAX));
        randFrameOffset = engine::Random::Range(0, period);
        for (const auto& entry : profile->stateTransitions) {
            if (!entry.state) {
                engine::Log::Error(fmt::format("The {} lists a null state; the entry is ignored",
                                               AssetDisplayText(profile)));
                continue;
            }
            if (!stateTransistionMap.emplace(entry.state, &entry.transitions).second) {
                // As a duplicate key: the build stops here, with the entries before it kept.
                engine::Log::Error(fmt::format(
                    "Duplicate state {} ({}) in the {}: the State TransitionMap of {} is built only up to it",
                    AssetDisplayText(entry.state), StateNameText(entry.state->StateName()),
                    AssetDisplayText(profile), ComponentDisplayText(this)));
                break;
            }
        }
        currentTransitions = TransitionsOf(currentState);
    }

    void ChangeState(const StateType* nextState) {
        TUnit* unit = owner.Get();
        if (!unit) return;
        if (currentState) {
            lastState = currentState;
            currentState->OnExit(*unit);
        }
        if (auto* transitions = TransitionsOf(nextState)) {
            currentState = nextState;
            currentTransitions = transitions;
            nextState->OnEnter(*unit);
            return;
        }
        engine::Log::Error(
            fmt::format("Trying to Change State of unit {0} to {1} but the state was not found in the State "
                        "TransitionMap of the {2}. Aborting",
                        ComponentDisplayText(unit),
                        nextState ? StateNameText(nextState->StateName()) : std::string("null"),
                        AssetDisplayText(profile)));
    }

    void Transition(const PairType& pair) { ChangeState(pair.state); }

    const std::vector<PairType>* TransitionsOf(const StateType* state) const {
        if (!state) return nullptr;
        auto it = stateTransistionMap.find(state);
        return it == stateTransistionMap.end() ? nullptr : it->second;
    }

    const ProfileType* profile = nullptr;
    TransitionMap stateTransistionMap;
    engine::Ref<TUnit> owner;
    const StateType* currentState = nullptr;
    // The current state's row of the map, kept so the per-frame check skips the hash lookup.
    const std::vector<PairType>* currentTransitions = nullptr;
    const StateType* lastState = nullptr;
    std::int32_t randFrameOffset = 0;
};

}  // namespace UnitStateMachine
