/*
 * Ties the field unit types to the names content uses: data assets, components, then the state
 * machine for Unit with its states and transitions. Assets and components go into the type
 * registry directly, the machine parts through the UnitStateMachine helpers.
 */
#include "game/units/field/FieldUnitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/units/field/ProgressionData.h"
#include "game/units/field/RangeRenderer.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"
#include "game/units/field/UnitProjectile.h"
#include "game/units/field/UnitSettings.h"
#include "game/units/field/UnitStates.h"
#include "game/units/statemachine/StateMachineRegistration.h"

namespace Skirmora::Units {

void RegisterFieldUnitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<UnitData>("Skirmora.Units.UnitData");
    r.RegisterAsset<UnitSettings>("Skirmora.Units.UnitSettings");
    // The class is AllyProgressionData, but its content name has no Ally in it. The name is a
    // separate string, so renaming the class must leave it alone.
    r.RegisterAsset<AllyProgressionData>("Skirmora.Units.ProgressionData");
    r.RegisterAsset<EnemyProgressionData>("Skirmora.Units.EnemyProgressionData");
    r.RegisterComponent<Unit>("Skirmora.Units.Unit");
    r.RegisterComponent<UnitProjectile>("Skirmora.Units.UnitProjectile");
    r.RegisterComponent<RangeRenderer>("Skirmora.Units.RangeRenderer");
    UnitStateMachine::RegisterMachine<Unit>(UnitStateMachine::ContentNames::kFieldMachine);
    using namespace StateMachine;
    UnitStateMachine::RegisterState<StateGoToObjective>("Skirmora.Units.StateMachine.StateGoToObjective");
    UnitStateMachine::RegisterState<StateAttack>("Skirmora.Units.StateMachine.StateAttack");
    UnitStateMachine::RegisterState<StateAttackTurret>("Skirmora.Units.StateMachine.StateAttackTurret");
    UnitStateMachine::RegisterState<StateWaitTurret>("Skirmora.Units.StateMachine.StateWaitTurret");
    UnitStateMachine::RegisterState<StateFollowTarget>("Skirmora.Units.StateMachine.StateFollowTarget");
    // Transitions go through a different call from the states, although they share the name prefix
    // and also begin with State. A new type must use the call that fits its kind, not its name.
    UnitStateMachine::RegisterTransition<StateTargetAlive>("Skirmora.Units.StateMachine.StateTargetAlive");
    UnitStateMachine::RegisterTransition<StateTargetInRange>(
        "Skirmora.Units.StateMachine.StateTargetInRange");
    UnitStateMachine::RegisterTransition<StateTransitionTargetFound>(
        "Skirmora.Units.StateMachine.StateTransitionTargetFound");
    UnitStateMachine::RegisterTransition<StateTransitionTargetIsEnemy>(
        "Skirmora.Units.StateMachine.StateTransitionTargetIsEnemy");
}

}  // namespace Skirmora::Units
