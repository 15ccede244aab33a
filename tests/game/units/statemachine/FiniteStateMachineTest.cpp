/*
 * Runs a state machine on a real host, frame by frame, and checks which states it enters, updates
 * and leaves, and what it logs when it cannot go on. A test fills a profile with states and
 * transitions, Build puts unit and machine on an object and activates it, and Step advances the
 * frames. The states write to the unit's journal and counters, which the tests then compare. The
 * profile refers to states and transitions by raw pointer, so the fixture's vectors own them for
 * the length of the test.
 */
#include "game/units/statemachine/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/units/statemachine/StateMachineTestTypes.h"

namespace smtest {
namespace {

using Journal = std::vector<std::string>;

class FiniteStateMachineTest : public ::testing::Test {
protected:
    // The expected log texts contain registered type names such as Test.Unit, so the types have to
    // be known before a test logs anything.
    FiniteStateMachineTest() { RegisterTestTypes(); }

    // The profile is set while the object is inactive, as content loading does.
    // The phase that counts is the one drawn on creation; a seed given here is set just before.
    void Build(const TestProfile& p, std::optional<std::uint32_t> seed = std::nullopt) {
        engine::SceneObject* o = engine::CreateObject("Grunt");
        o->SetActive(false);
        unit = o->AddComponent<TestUnit>();
        machine = o->AddComponent<TestMachine>();
        machine->SetProfile(&p);
        // Seeded after the components are added, so that the draw made on activation is the first
        // one from this seed. SeedGiving searches for exactly that draw.
        if (seed) engine::Random::InitState(*seed);
        // Activation starts the machine at once: the initial state is entered here, before the
        // first Step.
        o->SetActive(true);
    }

    // The returned pointer stays good while the vector grows, because only the unique_ptr moves,
    // not the state. Most tests leave the name at Idle, so the label is what tells states apart in
    // the journal.
    const RecordingState* MakeState(const std::string& label, StateName name = StateName::Idle) {
        auto s = std::make_unique<RecordingState>(label, name);
        const RecordingState* raw = s.get();
        states.push_back(std::move(s));
        return raw;
    }
    // Same ownership as MakeState: the fixture keeps the transition, the profile gets the raw
    // pointer. T has to derive from TestTransition.
    template <class T, class... A>
    const T* Make(A&&... args) {
        auto t = std::make_unique<T>(std::forward<A>(args)...);
        const T* raw = t.get();
        transitions.push_back(std::move(t));
        return raw;
    }

    // A fresh host for each case of a table.
    void Restart() {
        // The old host goes first; assigning alone would construct the new one while the old one
        // still lives. After this, unit and machine must not be used until they are set again.
        host.reset();
        host = std::make_unique<engine::Host>();
    }
    void Step(int frames = 1) { host->StepFrames(frames); }

    std::unique_ptr<engine::Host> host = std::make_unique<engine::Host>();
    std::vector<std::unique_ptr<TestState>> states;
    std::vector<std::unique_ptr<TestTransition>> transitions;
    TestProfile profile;
    TestUnit* unit = nullptr;
    TestMachine* machine = nullptr;
};

// Tries seeds 1, 2, 3 and so on until the first draw gives the wanted phase. The phase must be one
// that Range can return for this period, or the loop never ends. The search leaves the global
// generator moved on, which is why Build seeds it again.
std::uint32_t SeedGiving(int phase, int period) {
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, period) == phase) return seed;
    }
}

TEST_F(FiniteStateMachineTest, EvaluationFramesFollowThePhaseDrawnFromTheGlobalGenerator) {
    struct Case {
        std::uint32_t period;
        int phase;
        std::vector<long> updateFrames;  // over frames 1..15
    };
    // A frame evaluates when frame plus phase is a multiple of the period: for period 7 and phase
    // 3, frames 4 and 11 give 7 and 14.
    const Case cases[] = {
        {5, 2, {3, 8, 13}}, {5, 0, {5, 10, 15}},
        {5, 4, {1, 6, 11}}, {1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {7, 3, {4, 11}},
    };
    const RecordingState* idle = MakeState("Idle");
    profile.stateTransitions = {{idle, {}}};
    profile.InitialState = idle;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " phase " << c.phase);
        Restart();
        profile.framesBetweenUpdates = c.period;
        Build(profile, SeedGiving(c.phase, static_cast<int>(c.period)));
        // Stops here if the machine's draw was not the one searched for, since the frame lists
        // would then mean nothing.
        ASSERT_EQ(machine->RandFrameOffset(), c.phase);
        Step(15);
        EXPECT_EQ(unit->updateFrames, c.updateFrames);
        // The per-frame work runs in all 15 frames, whatever the period.
        EXPECT_EQ(unit->frameUpdates, 15);
    }
}

TEST_F(FiniteStateMachineTest, PeriodZeroEvaluatesEveryFrameWithoutDrawing) {
    const RecordingState* idle = MakeState("Idle");
    profile.stateTransitions = {{idle, {}}};
    profile.InitialState = idle;
    profile.framesBetweenUpdates = 0;
    engine::Random::InitState(9);
    // This is the first number after seed 9. Build seeds with 9 again, so reading the same number
    // afterwards proves that the machine took none; had it drawn a phase, the second number would
    // come out.
    std::uint32_t next = engine::Random::NextUInt();
    Build(profile, 9);
    EXPECT_EQ(engine::Random::NextUInt(), next);
    Step(3);
    EXPECT_EQ(unit->updateFrames, (std::vector<long>{1, 2, 3}));
}

TEST_F(FiniteStateMachineTest, FirstHoldingTransitionWinsAndLaterOnesAreNotEvaluated) {
    const RecordingState* a = MakeState("A");
    const RecordingState* b = MakeState("B");
    const RecordingState* c = MakeState("C");
    profile.stateTransitions = {
        {a, {{Make<FlagTransition>(0), c}, {Make<FlagTransition>(1), b}, {Make<FlagTransition>(2), c}}},
        {b, {}},
        {c, {}}};
    profile.InitialState = a;
    // Period 1 evaluates in each frame, so no seed is needed and a single Step is enough to see a
    // change.
    profile.framesBetweenUpdates = 1;
    Build(profile);
    unit->flags[1] = unit->flags[2] = true;
    Step();
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_EQ(machine->LastState(), a);
    // Flag 2 is set as well, but its number is missing: the search ended at flag 1.
    EXPECT_EQ(unit->evaluated, (std::vector<int>{0, 1}));
    // Exit the old state, enter the new one, and no periodic work in the frame that changed.
    EXPECT_EQ(unit->journal, (Journal{"enter A", "exit A", "enter B"}));
}

TEST_F(FiniteStateMachineTest, NotInvertsACondition) {
    struct Case {
        bool plain;  // a plain transition, else a flag transition
        bool flag;
        bool invert;
        bool fires;
    };
    // A plain transition holds by default, so its not makes it never fire. The flag rows cover
    // both flag values with and without not.
    const Case cases[] = {
        {true, false, false, true}, {true, false, true, false}, {false, true, false, true},
        {false, true, true, false}, {false, false, true, true}, {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plain " << c.plain << " flag " << c.flag << " not " << c.invert);
        Restart();
        TestProfile p;
        const RecordingState* a = MakeState("A");
        const RecordingState* b = MakeState("B");
        const TestTransition* t = c.plain ? Make<TestTransition>() : Make<FlagTransition>(0);
        // Make hands out a const pointer to an object that was not created const, so the cast may
        // write to it. It happens before Build, while no machine uses the transition.
        const_cast<TestTransition*>(t)->not_ = c.invert;
        p.stateTransitions = {{a, {{t, b}}}, {b, {}}};
        p.InitialState = a;
        p.framesBetweenUpdates = 1;
        Build(p);
        unit->flags[0] = c.flag;
        // Two frames are needed to see both effects: a change takes the whole first frame, and
        // "update B" follows in the second. Without a change, A is updated in both.
        Step(2);
        EXPECT_EQ(machine->CurrentState(), c.fires ? b : a);
        EXPECT_EQ(unit->journal, c.fires ? (Journal{"enter A", "exit A", "enter B", "update B"})
                                         : (Journal{"enter A", "update A", "update A"}));
    }
}

TEST_F(FiniteStateMachineTest, TransitionToTheCurrentStateRestartsIt) {
    const RecordingState* a = MakeState("A");
    profile.stateTransitions = {{a, {{Make<FlagTransition>(0), a}}}};
    profile.InitialState = a;
    profile.framesBetweenUpdates = 1;
    Build(profile);
    unit->flags[0] = true;
    Step();
    // A transition to the current state is not skipped as a change to nothing: the state is left
    // and entered again, and it becomes its own last state.
    EXPECT_EQ(unit->journal, (Journal{"enter A", "exit A", "enter A"}));
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_EQ(machine->LastState(), a);
}

TEST_F(FiniteStateMachineTest, MissingTargetStateIsLoggedAndTheExitedStateStaysCurrent) {
    RegisterTestTypes();
    const RecordingState* a = MakeState("A");
    const RecordingState* missing = MakeState("Missing", StateName::Wait);
    profile.stateTransitions = {{a, {{Make<TestTransition>(), missing}}}};
    profile.InitialState = a;
    profile.framesBetweenUpdates = 1;
    Build(profile);
    // Cleared after Build, so the count below covers just the failed change.
    engine::Log::Clear();
    Step();
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_EQ(machine->LastState(), a);
    // The exit runs before the target is found missing. A therefore stays current although it has
    // been left, and it is not entered again.
    EXPECT_EQ(unit->journal, (Journal{"enter A", "exit A"}));
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(
        engine::Log::Entries().back().text,
        "Trying to Change State of unit Grunt (Test.Unit) to Wait but the state was not found in the State "
        "TransitionMap of the unnamed (Test.StateMachineProfile). Aborting");
}

TEST_F(FiniteStateMachineTest, ReEnablingExitsTheCurrentStateAndEntersTheInitialState) {
    const RecordingState* a = MakeState("A");
    const RecordingState* b = MakeState("B");
    profile.stateTransitions = {{a, {{Make<FlagTransition>(0), b}}}, {b, {}}};
    profile.InitialState = a;
    profile.framesBetweenUpdates = 1;
    Build(profile);
    unit->flags[0] = true;
    Step();
    ASSERT_EQ(machine->CurrentState(), b);

    machine->SetEnabled(false);
    unit->journal.clear();
    int frameUpdates = unit->frameUpdates;
    Step(3);
    // A disabled machine does neither periodic nor per-frame work, and it keeps its current state.
    EXPECT_TRUE(unit->journal.empty());
    EXPECT_EQ(unit->frameUpdates, frameUpdates);
    EXPECT_EQ(machine->CurrentState(), b);

    machine->SetEnabled(true);
    // Enabling again leaves B first and then starts from the initial state, without going through
    // a transition. That is why B ends up as the last state.
    EXPECT_EQ(unit->journal, (Journal{"exit B", "enter A"}));
    EXPECT_EQ(machine->LastState(), b);
    EXPECT_EQ(machine->CurrentState(), a);
}

TEST_F(FiniteStateMachineTest, DuplicateStateStopsTheMapBuild) {
    RegisterTestTypes();
    const RecordingState* a = MakeState("A");
    const RecordingState* b = MakeState("B", StateName::Attacking);
    // The second entry for A ends the build, but A's first entry is kept. Its transition to B
    // therefore still fires in the Step below and then finds no target.
    profile.stateTransitions = {{a, {{Make<TestTransition>(), b}}}, {a, {}}, {b, {}}};
    profile.InitialState = a;
    profile.framesBetweenUpdates = 1;
    engine::Log::Clear();
    Build(profile);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 1);
    engine::Log::Clear();
    Step();
    // b came after the duplicate, so it never made it into the map.
    EXPECT_EQ(machine->CurrentState(), a);
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries().back().text.find("to Attacking but the state was not found"),
              std::string::npos);
}

TEST_F(FiniteStateMachineTest, SettingTheProfileRebuildsTheMap) {
    const RecordingState* a = MakeState("A");
    const RecordingState* b = MakeState("B");
    profile.stateTransitions = {{a, {}}};
    profile.InitialState = a;
    profile.framesBetweenUpdates = 1;
    Build(profile);
    TestProfile other;
    // The first profile gives A no way out, so reaching B proves that the new map is in use. B is
    // also the new initial state, yet setting the profile does not enter it.
    other.stateTransitions = {{a, {{Make<TestTransition>(), b}}}, {b, {}}};
    other.InitialState = b;
    other.framesBetweenUpdates = 1;
    machine->SetProfile(&other);
    EXPECT_EQ(machine->CurrentState(), a);  // no state change by itself
    Step();
    EXPECT_EQ(machine->CurrentState(), b);
}

TEST_F(FiniteStateMachineTest, WithoutProfileOrUnitTheMachineReportsAndStaysIdle) {
    RegisterTestTypes();
    const RecordingState* a = MakeState("A");
    profile.stateTransitions = {{a, {}}};
    profile.InitialState = a;
    // Each round leaves out one part: without a unit the machine has its profile, and with a unit
    // it gets no profile.
    for (bool withUnit : {false, true}) {
        SCOPED_TRACE(withUnit ? "no profile" : "no unit");
        Restart();
        engine::Log::Clear();
        engine::SceneObject* o = engine::CreateObject("Grunt");
        o->SetActive(false);
        TestUnit* u = withUnit ? o->AddComponent<TestUnit>() : nullptr;
        machine = o->AddComponent<TestMachine>();
        if (!withUnit) machine->SetProfile(&profile);
        o->SetActive(true);
        Step(3);
        EXPECT_EQ(machine->CurrentState(), nullptr);
        // One error after activation and three frames: the problem is reported once, not again in
        // each frame.
        ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(
            engine::Log::Entries().back().text,
            withUnit
                ? "The state machine of Grunt (Test.FiniteStateMachine) has no profile; it stays idle"
                : "The state machine of Grunt (Test.FiniteStateMachine) has no unit to drive; it stays idle");
        if (u) {
            EXPECT_TRUE(u->journal.empty());
        }
    }
}

}  // namespace
}  // namespace smtest
