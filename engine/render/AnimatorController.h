/*
 * Holds an animation controller as plain data: typed parameters, and layers of states joined by
 * transitions. The parts refer to each other by name, so the lists can be filled in any order and
 * a wrong name shows up only when Validate or a lookup meets it. Each struct's Describe pairs its
 * members with the keys they go by in Fields. No playing state is kept here, which lets several
 * animators use one controller.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

// Bool and Trigger share the same flag in an animator; a Trigger differs in that it starts cleared
// and is cleared again by a transition that tests it.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// The array's size follows from its pairs, so a new enumerator compiles without an entry and has
// to be added here by hand.
constexpr auto EnumEntries(AnimatorParameterType) {
    return std::array{
        std::pair{AnimatorParameterType::Float, "Float"}, std::pair{AnimatorParameterType::Int, "Int"},
        std::pair{AnimatorParameterType::Bool, "Bool"}, std::pair{AnimatorParameterType::Trigger, "Trigger"}};
}

// If / IfNot test bools and triggers; the comparisons test floats and ints against threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr auto EnumEntries(AnimatorConditionMode) {
    return std::array{std::pair{AnimatorConditionMode::If, "If"},
                      std::pair{AnimatorConditionMode::IfNot, "IfNot"},
                      std::pair{AnimatorConditionMode::Greater, "Greater"},
                      std::pair{AnimatorConditionMode::Less, "Less"},
                      std::pair{AnimatorConditionMode::Equals, "Equals"},
                      std::pair{AnimatorConditionMode::NotEqual, "NotEqual"}};
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Describe(Fields<AnimatorParameter>& f) {
        f.Add("name", &AnimatorParameter::name).Add("type", &AnimatorParameter::type);
        f.Add("defaultFloat", &AnimatorParameter::defaultFloat)
            .Add("defaultInt", &AnimatorParameter::defaultInt);
        f.Add("defaultBool", &AnimatorParameter::defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    // Unused by If and IfNot. An Int parameter is converted to float before it is compared with
    // this.
    float threshold = 0.f;
    static void Describe(Fields<AnimatorCondition>& f) {
        f.Add("parameter", &AnimatorCondition::parameter).Add("mode", &AnimatorCondition::mode);
        f.Add("threshold", &AnimatorCondition::threshold);
    }
};

// A named animation: `length` seconds at speed 1.
struct AnimatorState {
    std::string name;
    // Elapsed time is divided by this, so 0 is handled apart: the state then counts as finished at
    // once. Validate reports a negative length.
    float length = 1.f;
    bool loop = false;
    // Multiplied with the animator's own speed: 2 here and 0.5 there play at the normal pace.
    float speed = 1.f;
    static void Describe(Fields<AnimatorState>& f) {
        f.Add("name", &AnimatorState::name).Add("length", &AnimatorState::length);
        f.Add("loop", &AnimatorState::loop).Add("speed", &AnimatorState::speed);
    }
};

// From a state (empty `from`: from any state) to another, when every condition holds and, with
// hasExitTime, once the state's normalised time reaches exitTime.
struct AnimatorTransition {
    std::string from;
    std::string to;
    // An empty list holds at once, leaving only the exit time to wait for.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Counted in lengths of the state, not seconds: 0.5 in a state of 4 seconds is reached after 2
    // seconds at speed 1. Looping time runs on past 1, so 2.5 falls in the third pass; without
    // loop the time stops at 1 and a larger exitTime is never reached.
    float exitTime = 1.f;
    static void Describe(Fields<AnimatorTransition>& f) {
        f.Add("from", &AnimatorTransition::from).Add("to", &AnimatorTransition::to);
        f.Add("conditions", &AnimatorTransition::conditions)
            .Add("hasExitTime", &AnimatorTransition::hasExitTime);
        f.Add("exitTime", &AnimatorTransition::exitTime);
    }
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    // Order is priority: the first that can fire is taken, though those with an empty from go
    // before the rest.
    std::vector<AnimatorTransition> transitions;
    static void Describe(Fields<AnimatorLayer>& f) {
        f.Add("name", &AnimatorLayer::name).Add("defaultState", &AnimatorLayer::defaultState);
        f.Add("states", &AnimatorLayer::states).Add("transitions", &AnimatorLayer::transitions);
    }
    int FindState(std::string_view stateName) const;
    int DefaultStateIndex() const;
};

// An animation controller: parameters and, per layer, named states joined by transitions.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(std::string_view name) const;
    // Checks names, references and condition kinds; returns the problems found.
    std::vector<std::string> Validate() const;
    void OnLoaded(ReadContext& ctx) override;

    static void Describe(Fields<AnimatorController>& f) {
        f.Add("parameters", &AnimatorController::parameters).Add("layers", &AnimatorController::layers);
    }
};

}  // namespace engine
