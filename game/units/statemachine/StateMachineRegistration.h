#pragma once
#include <concepts>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/units/statemachine/CombinedStateTransition.h"
#include "game/units/statemachine/FiniteStateMachine.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineProfile.h"
#include "game/units/statemachine/StateTransition.h"

namespace UnitStateMachine {

// Content names of the framework types of both battle modules.
namespace ContentNames {
inline constexpr char kLaneTransition[] = "Pathrift.StateTransition";
inline constexpr char kLaneCombinedTransition[] = "Pathrift.CombinedStateTransition";
inline constexpr char kLaneProfile[] = "Pathrift.StateMachineProfile";
inline constexpr char kLaneMachine[] = "Pathrift.FiniteStateMachine";
inline constexpr char kFieldTransition[] = "Skirmora.StateTransition";
inline constexpr char kFieldCombinedTransition[] = "Skirmora.CombinedStateTransition";
inline constexpr char kFieldProfile[] = "Skirmora.Units.StateMachine.StateMachineProfile";
inline constexpr char kFieldMachine[] = "Skirmora.Units.StateMachine.FiniteStateMachine";
}  // namespace ContentNames

template <class T>
concept StateAsset = requires {
    typename T::UnitType;
}
&&std::derived_from<T, State<typename T::UnitType>>&& std::default_initializable<T>;
template <class T>
concept TransitionAsset = requires {
    typename T::UnitType;
}
&&std::derived_from<T, StateTransition<typename T::UnitType>>&& std::default_initializable<T>;

// A concrete state or transition under its content name, one line each:
//   UnitStateMachine::RegisterState<Pathrift::StateAttack>("Pathrift.StateAttack");
//   UnitStateMachine::RegisterTransition<Pathrift::StateTargetAlive>("Pathrift.StateTargetAlive");
template <StateAsset T>
void RegisterState(const std::string& contentName) {
    engine::TypeRegistry::Get().RegisterAsset<T>(contentName);
}
template <TransitionAsset T>
void RegisterTransition(const std::string& contentName) {
    engine::TypeRegistry::Get().RegisterAsset<T>(contentName);
}

// The plain and combined transitions and the profile of one unit type.
template <class TUnit>
void RegisterFrameworkAssets(const std::string& transitionName, const std::string& combinedName,
                             const std::string& profileName) {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<StateTransition<TUnit>>(transitionName);
    r.RegisterAsset<CombinedStateTransition<TUnit>>(combinedName);
    r.RegisterAsset<StateMachineProfile<TUnit>>(profileName);
}

// The machine component of one unit type; needs the unit type complete, so each unit module
// registers its own machine (kLaneMachine, kFieldMachine) beside its unit:
//   UnitStateMachine::RegisterMachine<Pathrift::Unit>(UnitStateMachine::ContentNames::kLaneMachine);
template <class TUnit>
void RegisterMachine(const std::string& contentName) {
    engine::TypeRegistry::Get().RegisterComponent<FiniteStateMachine<TUnit>>(contentName);
}

}  // namespace UnitStateMachine

namespace game {

// The framework assets of the lane and the field state machines.
void RegisterStateMachineTypes();

}  // namespace game
