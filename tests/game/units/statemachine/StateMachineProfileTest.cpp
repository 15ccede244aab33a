/*
 * Loads state machine profiles, a combined transition and an object template from the fixture
 * content, and checks what comes out of them. Good files must give shared state objects and a
 * machine that runs; files that cannot run must give null and an exact error text. A transition
 * into a state without an entry is allowed and just logged. The last test looks at the type
 * registry instead of at content.
 */
#include "game/units/statemachine/StateMachineProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "game/GameRegistration.h"
#include "game/units/statemachine/StateMachineTestTypes.h"

namespace smtest {
namespace {

using Journal = std::vector<std::string>;

// The build must define the macro with the folder of the test fixtures.
engine::Host::Settings Fixtures() {
    engine::Host::Settings s;
    s.contentRoot = std::string(PATHRIFT_TEST_FIXTURES) + "/statemachine";
    return s;
}

// Compares whole texts, whatever the level, and returns a count so that a test can also tell a
// message given twice from one given once.
int Logged(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::Log::Entries())
        if (e.text == text) ++n;
    return n;
}

class StateMachineProfileTest : public ::testing::Test {
protected:
    // The host member already exists when this body runs. The types have to be registered before
    // the first Load, which looks them up by name, and clearing the log afterwards keeps start-up
    // messages out of the counts.
    StateMachineProfileTest() {
        RegisterTestTypes();
        engine::Log::Clear();
    }
    engine::Host host{Fixtures()};
};

TEST_F(StateMachineProfileTest, LoadsStatesAsSharedObjectsAndTransitionsInline) {
    const TestProfile* p = host.Assets().Load<TestProfile>("profiles/Patrol");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->framesBetweenUpdates, 1u);
    ASSERT_EQ(p->stateTransitions.size(), 2u);
    const TestState* walk = p->stateTransitions[0].state;
    const TestState* fight = p->stateTransitions[1].state;
    // Comparing pointers shows that the initial state, the entries and the transition targets
    // refer to the same objects, not to equal copies.
    EXPECT_EQ(p->InitialState, walk);
    EXPECT_EQ(walk->StateName(), StateName::GoToObjective);
    EXPECT_EQ(fight->StateName(), StateName::Attacking);
    EXPECT_EQ(p->stateTransitions[0].transitions.at(0).state, fight);
    EXPECT_EQ(p->stateTransitions[1].transitions.at(0).state, walk);

    // The profile holds transitions through their base type, so the cast is what proves that the
    // file's concrete type was created.
    auto* combined = dynamic_cast<const TestCombined*>(p->stateTransitions[0].transitions[0].transistion);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->operator_, UnitStateMachine::CombinedStateTransitionOperator::or_);
    ASSERT_EQ(combined->transistions.size(), 2u);
    EXPECT_TRUE(p->stateTransitions[1].transitions[0].transistion->not_);

    // One line per state object, however often the profile names it, with the name the
    // constructor gives (the test state's is Idle; the file sets another afterwards).
    EXPECT_EQ(Logged("creating new state : Idle"), 2);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(StateMachineProfileTest, MachineFromATemplateRunsItsProfile) {
    const engine::ObjectTemplate* tpl = host.Assets().Load<engine::ObjectTemplate>("templates/Grunt");
    ASSERT_NE(tpl, nullptr);
    engine::SceneObject* o = engine::Instantiate(*tpl);
    ASSERT_NE(o, nullptr);
    auto* unit = o->GetComponent<TestUnit>();
    auto* machine = o->GetComponent<TestMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->UnitOwner(), unit);
    // The initial state is entered during Instantiate, before any frame has run.
    EXPECT_EQ(unit->journal, (Journal{"enter Walk"}));

    unit->flags[0] = true;  // the "or" holds on its first child
    host.Step(1 / 60.f);
    // The second child of the "or" was not asked, since flag 0 already decided it.
    EXPECT_EQ(unit->evaluated, (std::vector<int>{0}));
    host.Step(1 / 60.f);  // "not flag 0" keeps it fighting
    unit->flags[0] = false;
    host.Step(1 / 60.f);
    // The three frames in order: flag 0 set moves Walk to Fight, flag 0 still set blocks the
    // inverted transition and Fight is updated, flag 0 cleared lets it go back to Walk.
    EXPECT_EQ(unit->journal, (Journal{"enter Walk", "exit Walk", "enter Fight", "update Fight", "exit Fight",
                                      "enter Walk"}));
}

TEST_F(StateMachineProfileTest, ProfilesThatCannotRunAreRefusedAtLoad) {
    struct Case {
        const char* file;
        const char* error;
    };
    // Each text names the file, the path to the value inside it and the problem. Indexes in the
    // path count from 0, so /stateTransitions/1/state is the second entry. A zero period is
    // refused here, although a profile built in code may have one and then evaluates in each
    // frame.
    const Case cases[] = {
        {"bad/Duplicate",
         "content/bad/Duplicate.json: /stateTransitions/1/state: state 'states/Walk "
         "(Test.RecordingState)' is listed twice"},
        {"bad/InitialWithoutEntry",
         "content/bad/InitialWithoutEntry.json: /InitialState: the initial state "
         "'states/Fight (Test.RecordingState)' has no entry in stateTransitions"},
        {"bad/ZeroPeriod",
         "content/bad/ZeroPeriod.json: /framesBetweenUpdates: expected a period of at least 1 frame"},
        {"bad/NullTransition",
         "content/bad/NullTransition.json: /stateTransitions/0/transitions/0/transistion: "
         "expected a transition, not null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each file so that a message from an earlier one cannot satisfy the count.
        engine::Log::Clear();
        EXPECT_EQ(host.Assets().Load<TestProfile>(c.file), nullptr);
        EXPECT_EQ(Logged(c.error), 1);
    }
    engine::Log::Clear();
    // A combined transition can be an asset of its own. The bad operator name already fails at
    // load, while an unknown value set in code makes the predicate false.
    EXPECT_EQ(host.Assets().Load<TestCombined>("bad/UnknownOperator"), nullptr);
    EXPECT_EQ(
        Logged(
            "content/bad/UnknownOperator.json: /operator: unknown value 'xor', expected one of 'and', 'or'"),
        1);
}

TEST_F(StateMachineProfileTest, TransitionIntoAStateWithoutEntryLoadsWithAWarning) {
    // The profile can still run as long as this transition does not fire. If it does, the machine
    // logs an error and keeps the state it has just exited.
    const TestProfile* p = host.Assets().Load<TestProfile>("profiles/Dangling");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(
        Logged("content/profiles/Dangling.json: /stateTransitions/0/transitions/0/state: state 'states/Fight "
               "(Test.RecordingState)' has no entry in stateTransitions; this transition will be refused at "
               "run time"),
        1);
}

TEST(StateMachineTypes, BothModulesRegisterTheirFrameworkAssets) {
    game::RegisterGameTypes();
    auto& r = engine::TypeRegistry::Get();
    for (const char* name :
         {"Pathrift.StateTransition", "Pathrift.CombinedStateTransition", "Pathrift.StateMachineProfile",
          "Skirmora.StateTransition", "Skirmora.CombinedStateTransition",
          "Skirmora.Units.StateMachine.StateMachineProfile"})
        EXPECT_NE(r.FindAsset(name), nullptr) << name;
    // Both modules use the same kind of names, so the check makes sure that they stand for two
    // different types rather than one type registered twice.
    EXPECT_NE(r.FindAsset("Pathrift.StateTransition")->type, r.FindAsset("Skirmora.StateTransition")->type);
}

}  // namespace
}  // namespace smtest
