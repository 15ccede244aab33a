/*
 * Registers the lane unit types under the names content refers to them by: assets and components
 * go to the engine's type registry, while the state machine, its states and its transitions go
 * through UnitStateMachine.
 */
#include "game/units/lane/LaneUnitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/units/lane/DestroyUnitOnCollision.h"
#include "game/units/lane/Unit.h"
#include "game/units/lane/UnitData.h"
#include "game/units/lane/UnitProjectile.h"
#include "game/units/lane/UnitSettings.h"
#include "game/units/lane/UnitStates.h"
#include "game/units/statemachine/StateMachineRegistration.h"

namespace Pathrift {

void RegisterLaneUnitTypes() {
    auto& r = engine::TypeRegistry::Get();
    // These strings are separate from the C++ names: renaming a class leaves its registered name
    // alone, while editing a string changes the name that content must use.
    r.RegisterAsset<UnitData>("Pathrift.UnitData");
    r.RegisterAsset<UnitSettings>("Pathrift.UnitSettings");
    r.RegisterComponent<Unit>("Pathrift.Unit");
    r.RegisterComponent<UnitProjectile>("Pathrift.UnitProjectile");
    r.RegisterComponent<DestroyUnitOnCollision>("Pathrift.DestroyUnitOnCollision");
    // The machine's name comes from a shared constant, unlike the literals of its states and
    // transitions below.
    UnitStateMachine::RegisterMachine<Unit>(UnitStateMachine::ContentNames::kLaneMachine);
    UnitStateMachine::RegisterState<StateGoToObjective>("Pathrift.StateGoToObjective");
    UnitStateMachine::RegisterState<StateAttack>("Pathrift.StateAttack");
    UnitStateMachine::RegisterState<StateWait>("Pathrift.StateWait");
    UnitStateMachine::RegisterTransition<StateTargetAlive>("Pathrift.StateTargetAlive");
    UnitStateMachine::RegisterTransition<StateTargetInRange>("Pathrift.StateTargetInRange");
    UnitStateMachine::RegisterTransition<StateTransitionAttack>("Pathrift.StateTransitionAttack");
    UnitStateMachine::RegisterTransition<StateTransitionTargetFound>("Pathrift.StateTransitionTargetFound");
}

}  // namespace Pathrift
