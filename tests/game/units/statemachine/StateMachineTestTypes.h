/*
 * Test doubles that make the state machine templates observable, instantiated for a small
 * TestUnit. States and transitions work through const methods and may be shared, so whatever they
 * see is written to the unit passed in, where a test can read it back. RegisterTestTypes gives
 * them the names under which content files and log messages refer to them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "game/units/statemachine/CombinedStateTransition.h"
#include "game/units/statemachine/FiniteStateMachine.h"
#include "game/units/statemachine/State.h"
#include "game/units/statemachine/StateMachineProfile.h"
#include "game/units/statemachine/StateMachineRegistration.h"
#include "game/units/statemachine/StateTransition.h"

namespace smtest {

// A unit that only keeps what the test states and transitions tell it.
class TestUnit : public engine::Component {
public:
    std::vector<std::string> journal;  // "enter A", "exit A", "update A"
    // Frame numbers at which a state's OnUpdate ran; frameUpdates counts the OnFrameUpdate calls
    // instead.
    std::vector<long> updateFrames;
    int frameUpdates = 0;
    // FlagTransition checks its index against the same size, so the two numbers must change
    // together.
    bool flags[8] = {};
    std::vector<int> evaluated;  // flag numbers, in evaluation order
};

using TestState = UnitStateMachine::State<TestUnit>;
using TestTransition = UnitStateMachine::StateTransition<TestUnit>;
using TestCombined = UnitStateMachine::CombinedStateTransition<TestUnit>;
using TestProfile = UnitStateMachine::StateMachineProfile<TestUnit>;
using TestMachine = UnitStateMachine::FiniteStateMachine<TestUnit>;
using TestPair = UnitStateMachine::TransitionStatePair<TestUnit>;
using UnitStateMachine::StateName;

class RecordingState : public TestState {
public:
    // Used when a state is loaded from content; label and the state's name are then filled in from
    // the file.
    RecordingState() : TestState(UnitStateMachine::StateName::Idle) {}
    explicit RecordingState(std::string name,
                            UnitStateMachine::StateName fixed = UnitStateMachine::StateName::Idle)
        : TestState(fixed), label(std::move(name)) {}

    void OnEnter(TestUnit& unit) const override { unit.journal.push_back("enter " + label); }
    void OnUpdate(TestUnit& unit) const override {
        unit.journal.push_back("update " + label);
        unit.updateFrames.push_back(engine::Time::FrameCount());
    }
    void OnFrameUpdate(TestUnit& unit) const override { ++unit.frameUpdates; }
    void OnExit(TestUnit& unit) const override { unit.journal.push_back("exit " + label); }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        // The base describes its fields first; without this call a file could set the label but
        // none of the state's common fields.
        TestState::Describe(f);
        f.Add("label", &RecordingState::label);
    }

    std::string label;
};

// True while the unit's flag is set; notes every evaluation on the unit.
class FlagTransition : public TestTransition {
public:
    FlagTransition() = default;
    explicit FlagTransition(int which, bool invert = false) : flag(which) { not_ = invert; }

    // The flag number is noted before the range check, so even an index outside 0 to 7 shows up as
    // evaluated, with the answer false. The result is the plain flag: not_ is applied by the
    // caller, and applying it here too would cancel it.
    bool TransitionPredicatImpl(TestUnit& unit) const override {
        unit.evaluated.push_back(flag);
        return flag >= 0 && flag < 8 && unit.flags[flag];
    }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        TestTransition::Describe(f);
        f.Add("flag", &FlagTransition::flag);
    }

    int flag = 0;
};

// Runs for each test of a fixture, and some tests call it again, so registering the same names
// repeatedly has to work.
inline void RegisterTestTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<TestUnit>("Test.Unit");
    UnitStateMachine::RegisterFrameworkAssets<TestUnit>(
        "Test.StateTransition", "Test.CombinedStateTransition", "Test.StateMachineProfile");
    UnitStateMachine::RegisterMachine<TestUnit>("Test.FiniteStateMachine");
    UnitStateMachine::RegisterState<RecordingState>("Test.RecordingState");
    UnitStateMachine::RegisterTransition<FlagTransition>("Test.FlagTransition");
}

}  // namespace smtest
