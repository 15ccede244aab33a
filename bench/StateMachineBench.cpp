/*
 * Measures the per-frame cost of a crowd of units, each driven by its own state machine over one
 * shared profile. Each unit is built once, outside the timed loop, so an iteration is a single
 * 1/60 s host step. The state and the transition hold no data of their own; what they count and
 * test lives in the unit passed to them.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/units/statemachine/FiniteStateMachine.h"
#include "game/units/statemachine/StateMachineProfile.h"

namespace {

class CrowdUnit : public engine::Component {
public:
    int moves = 0;
    int scans = 0;
    bool target = false;
};

class Walk : public UnitStateMachine::State<CrowdUnit> {
public:
    Walk() : State(UnitStateMachine::StateName::GoToObjective) {}
    void OnFrameUpdate(CrowdUnit& u) const override { ++u.moves; }
    // Sets the target on each seventh scan only (scans 7, 14, 21), so HasTarget fires now and then
    // instead of on each check.
    void OnUpdate(CrowdUnit& u) const override { u.target = (++u.scans % 7) == 0; }
};

class HasTarget : public UnitStateMachine::StateTransition<CrowdUnit> {
public:
    bool TransitionPredicatImpl(CrowdUnit& u) const override { return u.target; }
};

// One frame of a crowd of units that walk, scan on evaluation frames and restart on a find.
void BM_StateMachineCrowdFrame(benchmark::State& state) {
    engine::Host host;
    Walk walk;
    HasTarget hasTarget;
    UnitStateMachine::StateMachineProfile<CrowdUnit> profile;
    // The one transition leads from walk back to walk. The profile holds pointers to both locals,
    // so they have to stay in place while the host steps.
    profile.stateTransitions = {{&walk, {{&hasTarget, &walk}}}};
    profile.InitialState = &walk;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject* o = engine::CreateObject("Unit");
        // The unit stays inactive until its machine has a profile, so it is never active without
        // one.
        o->SetActive(false);
        o->AddComponent<CrowdUnit>();
        o->AddComponent<UnitStateMachine::FiniteStateMachine<CrowdUnit>>()->SetProfile(&profile);
        o->SetActive(true);
    }
    for (auto _ : state) host.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StateMachineCrowdFrame)->Arg(100)->Arg(2000);

}  // namespace
