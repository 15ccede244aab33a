/*
 * Drives engine::Animator through whole frames and checks which state each layer ends in. Most
 * tests follow one path: bind a controller, write parameters, call Host::Step, then read the
 * state, since transitions run in the step and not in the write. The fixture tests use a
 * controller loaded from the test assets, while the others build controllers in code so that they
 * can reorder parameters or edit transitions after binding. Warnings are counted through the
 * shared engine::Log, which is why tests clear it before the part they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace {

struct AnimatorFixture : ::testing::Test {
    engine::Host host{engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0}};
    engine::Animator* animator = nullptr;
    // A failed ASSERT here keeps the test body from running, so the tests can use animator without
    // a null check. The log is cleared last, so that warning counts start after loading and
    // binding.
    void SetUp() override {
        const auto* controller = host.Assets().Load<engine::AnimatorController>("render/UnitAnimator");
        ASSERT_NE(controller, nullptr);
        animator = engine::CreateObject("Unit")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        engine::Log::Clear();
    }
};

}  // namespace

TEST_F(AnimatorFixture, TriggerTakesTheTransitionOnceAndExitTimeReturns) {
    EXPECT_EQ(animator->CurrentState(0), "Unit_Idle");  // the default, not the first state
    EXPECT_TRUE(animator->GetBool("Grounded"));
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    EXPECT_EQ(animator->CurrentState(0), "Unit_Idle");  // transitions run in the frame
    host.Step(1.f / 60.f);
    EXPECT_TRUE(animator->IsInState("Unit_Attack"));
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));  // consumed
    // Twenty frames are about 0.33 s, still inside the clip. The twelve after them make 32 frames,
    // about 0.53 s, which is just past its end.
    host.StepFrames(20, 1.f / 60.f);
    EXPECT_TRUE(animator->IsInState("Unit_Attack"));
    host.StepFrames(12, 1.f / 60.f);  // past the 0.5 s clip
    EXPECT_TRUE(animator->IsInState("Unit_Idle"));
}

TEST_F(AnimatorFixture, FloatConditionsMoveBetweenStates) {
    // Nothing resets a float when a transition uses it, unlike a trigger, so the way back to idle
    // needs the explicit write of 0 below.
    animator->SetFloat("Speed", 2.f);
    host.Step(1.f / 60.f);
    EXPECT_EQ(animator->CurrentState(), "Unit_Run");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.f);
    animator->SetFloat("Speed", 0.f);
    host.Step(1.f / 60.f);
    EXPECT_EQ(animator->CurrentState(), "Unit_Idle");
}

TEST_F(AnimatorFixture, PlayJumpsAndRebindResets) {
    animator->Play("Unit_Run", 0, 0.5f);
    EXPECT_EQ(animator->CurrentState(0), "Unit_Run");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.5f);
    // A state name the controller lacks costs one warning and leaves the current state as it was.
    // Play otherwise acts at once, as the reads above show without a step between.
    animator->Play("Unit_Fly");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(animator->CurrentState(0), "Unit_Run");

    // Each parameter is moved off its default first, so that the checks after Rebind can tell a
    // reset from a value that was never touched. Grounded must come back as true, which shows that
    // Rebind restores the controller's defaults and does not simply zero everything.
    animator->SetFloat("Speed", 3.f);
    animator->SetBool("Grounded", false);
    animator->SetTrigger("Attack");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(0), "Unit_Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // Layer 5 reads as an empty name, the same answer an animator without a controller gives for
    // layer 0.
    EXPECT_EQ(animator->CurrentState(5), "");
}

TEST_F(AnimatorFixture, SpeedAndUpdateModeDriveTheClock) {
    animator->Play("Unit_Attack", 0);
    // With the time scale at 0, sixty frames pass a full second of unscaled time, twice the clip's
    // length, and the attack must still not end.
    engine::Time::SetTimeScale(0.f);
    host.StepFrames(60, 1.f / 60.f);
    EXPECT_TRUE(animator->IsInState("Unit_Attack"));  // paused game, scaled animator
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->speed = 0.5f;
    host.StepFrames(30, 1.f / 60.f);  // 0.5 s at half speed: half the clip
    // Thirty frames at speed 0.5 play 0.25 s of the 0.5 s clip. One frame is worth about 0.017
    // here, so the tolerance allows for three frames. The next forty bring the played time to
    // about 0.58 s, past the end.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.05f);
    host.StepFrames(40, 1.f / 60.f);
    EXPECT_TRUE(animator->IsInState("Unit_Idle"));
}

TEST_F(AnimatorFixture, UnknownParameterWarnsOnceAndReadsZero) {
    // With a controller bound, a write to an undeclared name is dropped rather than creating the
    // parameter, and repeating it adds no further warning.
    for (int i = 0; i < 3; ++i) animator->SetFloat("Sped", 1.f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.f);
}

TEST_F(AnimatorFixture, ParameterHandleWritesLikeTheNameAndWakesTransitions) {
    // The handle is built from a name alone and knows no animator yet, so its place among the
    // parameters can only be found when it is used on one.
    engine::Animator::Parameter speed("Speed");
    animator->SetFloat(speed, 2.f);
    host.Step(1.f / 60.f);
    EXPECT_EQ(animator->CurrentState(), "Unit_Run");
    animator->SetFloat(speed, 0.f);
    host.Step(1.f / 60.f);
    EXPECT_EQ(animator->CurrentState(), "Unit_Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);

    // A handle whose name is not found must behave like the plain name: one warning for three
    // writes. Speed is read afterwards to show that none of those writes landed on a real
    // parameter.
    engine::Animator::Parameter missing("Sped");
    for (int i = 0; i < 3; ++i) animator->SetFloat(missing, 1.f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
}

// One handle is used on animators with different parameter layouts. A position remembered from one
// layout must not be used on another, so Other is checked along with Speed each time.
TEST(Animator, ParameterHandleFollowsRebindsAndServesEveryAnimator) {
    engine::Host host;
    using Type = engine::AnimatorParameterType;
    engine::AnimatorController first, reversed;
    first.parameters = {{"Speed", Type::Float}, {"Other", Type::Float}};
    reversed.parameters = {{"Other", Type::Float}, {"Speed", Type::Float}};
    first.layers = reversed.layers = {engine::AnimatorLayer{}};
    auto* a = engine::CreateObject("A")->AddComponent<engine::Animator>();
    auto* b = engine::CreateObject("B")->AddComponent<engine::Animator>();
    auto* bare = engine::CreateObject("Bare")->AddComponent<engine::Animator>();
    a->SetController(&first);
    b->SetController(&first);
    engine::Animator::Parameter speed("Speed");

    a->SetFloat(speed, 2.f);
    a->SetController(&reversed);  // the parameters laid out in another order
    // Speed was first of two and is now second. Had the handle kept its old position, the 3 would
    // land in Other, and the expected pair (3, 0) would fail.
    a->SetFloat(speed, 3.f);
    b->SetFloat(speed, 4.f);
    // Without a controller, parameters come into being as they are written, so the handle has to
    // find Speed behind Other, and find it again after Extra is added.
    bare->SetFloat("Other", 1.f);
    bare->SetFloat(speed, 5.f);  // made on first write, after "Other"
    bare->SetFloat("Extra", 6.f);
    bare->SetFloat(speed, 7.f);
    const struct {
        engine::Animator* animator;
        float speed, other;
    } expected[] = {{a, 3.f, 0.f}, {b, 4.f, 0.f}, {bare, 7.f, 1.f}};
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(e.animator->GetFloat("Speed"), e.speed) << e.animator->sceneObject().Name();
        EXPECT_FLOAT_EQ(e.animator->GetFloat("Other"), e.other) << e.animator->sceneObject().Name();
    }

    // A handle that outlived its animator writes the next one it is given.
    engine::DestroyImmediate(&a->sceneObject());
    auto* next = engine::CreateObject("Next")->AddComponent<engine::Animator>();
    next->SetController(&reversed);
    // In this layout Speed is second again; an 8 written to the wrong place would show up in
    // Other.
    next->SetFloat(speed, 8.f);
    EXPECT_FLOAT_EQ(next->GetFloat("Speed"), 8.f);
    EXPECT_FLOAT_EQ(next->GetFloat("Other"), 0.f);
}

TEST(Animator, WithoutControllerKeepsParametersButHasNoStates) {
    engine::Host host;
    auto* a = engine::CreateObject("Unit")->AddComponent<engine::Animator>();
    engine::Log::Clear();
    a->SetFloat("Speed", 1.5f);
    // With no states there is no transition to consume the trigger, so it is still set after the
    // step. Neither write warns, because without a controller there is no list of declared names
    // to miss.
    a->SetTrigger("Attack");
    host.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    EXPECT_EQ(a->CurrentState(0), "");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST(AnimatorController, ContentMistakesAreReported) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0});
    engine::Log::Clear();
    EXPECT_EQ(host.Assets().Load<engine::AnimatorController>("render/BadAnimator"), nullptr);
    // The entries are joined into one text so that each message is found whatever its position in
    // the log, and the whole text is printed on failure.
    std::string all;
    for (const auto& e : engine::Log::Entries()) all += e.text + "\n";
    EXPECT_NE(all.find("state 'Walk' does not exist"), std::string::npos) << all;
    EXPECT_NE(all.find("condition mode does not suit parameter 'Speed'"), std::string::npos) << all;

    engine::AnimatorController c;
    // Both ends of this transition name an existing state, so the empty condition list without an
    // exit time is the only problem left to report.
    c.layers.push_back({"Base", "", {{"Idle"}}, {{"Idle", "Idle", {}, false, 1.f}}});
    auto problems = c.Validate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("needs a condition or an exit time"), std::string::npos);
}

TEST(AnimatorController, EachDuplicateParameterIsNamedOnceHoweverManyCopies) {
    engine::AnimatorController c;
    // Even indices add Jump and odd ones Speed, 2500 of each, yet a name must give one problem and
    // not one per extra copy. Alone occurs once and must not be reported.
    for (int i = 0; i < 5000; ++i) c.parameters.push_back({i % 2 ? "Speed" : "Jump"});
    c.parameters.push_back({"Alone"});
    auto problems = c.Validate();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "parameter 'Jump' is declared twice");
    EXPECT_EQ(problems[1], "parameter 'Speed' is declared twice");
}

TEST(Animator, TransitionsFollowStateNamesOrderAndLaterEdits) {
    engine::Host host;
    engine::AnimatorController controller;
    using Mode = engine::AnimatorConditionMode;
    controller.parameters = {{"Go", engine::AnimatorParameterType::Trigger},
                             {"Speed", engine::AnimatorParameterType::Float}};
    engine::AnimatorLayer layer;
    // Two states share a name: a transition from that name leaves either.
    layer.states = {{"A", 1.f, true}, {"B", 1.f, true}, {"B", 1.f, true}, {"C", 1.f, true}};
    layer.transitions = {
        {"B", "C", {{"Speed", Mode::Greater, 1.f}}},
        {"A", "B", {{"Go", Mode::If}}},
        {"", "A", {{"Missing", Mode::If}}},          // a parameter the controller lacks never holds
        {"", "C", {{"Speed", Mode::Greater, 5.f}}},  // from any state, checked before the state's own
    };
    // This copies the layer, so later edits have to go through controller.layers[0]; changing the
    // local variable would not reach the animator.
    controller.layers = {layer};
    auto* a = engine::CreateObject("Unit")->AddComponent<engine::Animator>();
    a->SetController(&controller);
    engine::Log::Clear();

    a->SetTrigger("Go");
    host.Step(1.f / 60.f);
    EXPECT_EQ(a->CurrentState(), "B");
    a->Play("B", 0);
    // 2 is above the limit of 1 on B's own transition but below the 5 of the any-state one, so
    // reaching C proves that B's transition was taken.
    a->SetFloat("Speed", 2.f);
    host.Step(1.f / 60.f);
    EXPECT_EQ(a->CurrentState(), "C");

    a->Play("A", 0);
    a->SetFloat("Speed", 6.f);
    a->SetTrigger("Go");
    host.Step(1.f / 60.f);
    EXPECT_EQ(a->CurrentState(), "C");  // the any-state transition won over A's own
    EXPECT_TRUE(a->IsTriggerSet("Go"));

    // Edited after it was bound: a new transition, and a condition added to one.
    controller.layers[0].transitions.push_back({"C", "A", {{"Go", Mode::If}}});
    // In C with Speed 6 and Go still set, the added condition now blocks the any-state transition,
    // so the new one from C to A runs and consumes Go.
    controller.layers[0].transitions[3].conditions.push_back({"Go", Mode::IfNot});
    host.Step(1.f / 60.f);
    EXPECT_EQ(a->CurrentState(), "A");
    host.Step(1.f / 60.f);
    EXPECT_EQ(a->CurrentState(), "C");  // Go was consumed, so the any-state transition holds again
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST(Animator, OnesBoundAfterAnEditFollowTheEditedController) {
    // Animators of one controller share their links only when they came out the same.
    engine::Host host;
    engine::AnimatorController controller;
    using Mode = engine::AnimatorConditionMode;
    controller.parameters = {{"Go", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.states = {{"A", 1.f, true}, {"B", 1.f, true}};
    layer.transitions = {{"A", "B", {{"Go", Mode::If}}}};
    controller.layers = {layer};
    auto* before = engine::CreateObject("Before")->AddComponent<engine::Animator>();
    before->SetController(&controller);
    before->SetTrigger("Go");
    host.Step(1.f / 60.f);
    EXPECT_EQ(before->CurrentState(), "B");

    controller.layers[0].transitions[0].from = "B";  // the same sizes: from B back to itself
    controller.layers[0].transitions[0].to = "A";
    // The first of these must not take over the links made for the animator bound before the edit,
    // which still lead from A to B. The other two are bound to an unchanged controller and may
    // share with the first.
    std::vector<engine::Animator*> after;
    for (int i = 0; i < 3; ++i) {
        after.push_back(engine::CreateObject("After")->AddComponent<engine::Animator>());
        after.back()->SetController(&controller);
        after.back()->SetTrigger("Go");
    }
    host.Step(1.f / 60.f);
    for (auto* a : after) {
        EXPECT_EQ(a->CurrentState(), "A");  // no transition leaves A any more
        EXPECT_TRUE(a->IsTriggerSet("Go"));
    }
    // Only the first is moved to B, where the edited transition takes its trigger. The second
    // keeps its own trigger set, so whatever the animators share must not include parameter
    // values.
    after[0]->Play("B", 0);
    host.Step(1.f / 60.f);
    EXPECT_EQ(after[0]->CurrentState(), "A");
    EXPECT_FALSE(after[0]->IsTriggerSet("Go"));
    EXPECT_TRUE(after[1]->IsTriggerSet("Go"));
}

TEST(Animator, EachEnabledOneAdvancesOnceAFrameAsOthersComeAndGo) {
    engine::Host host;
    engine::AnimatorController controller;
    engine::AnimatorLayer layer;
    // The clip lasts 100 s and each step is 1 s, so a frame adds 0.01 to the normalized time and
    // five frames never wrap round. A skipped or doubled update shows as a wrong multiple of 0.01.
    layer.states = {{"Loop", 100.f, true}};
    controller.layers = {layer};
    std::vector<engine::Animator*> a;
    for (int i = 0; i < 6; ++i) {
        a.push_back(engine::CreateObject("A" + std::to_string(i))->AddComponent<engine::Animator>());
        a.back()->SetController(&controller);
    }
    std::vector<int> frames(6, 0);  // frames each one was enabled for
    const auto step = [&] {
        host.Step(1.f);
        // Counting after the step is valid because animators are switched on and off only between
        // steps, never during one.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] && a[i]->IsActiveAndEnabled()) ++frames[i];
    };
    step();
    a[1]->SetEnabled(false);
    a[3]->SetEnabled(false);
    step();
    a[3]->SetEnabled(true);  // back in the frame another leaves
    a[4]->sceneObject().SetActive(false);
    // Off and on again between two frames must leave it updated once in the next step, neither
    // dropped nor listed twice.
    a[3]->SetEnabled(false);
    a[3]->SetEnabled(true);
    step();
    host.DestroyImmediate(&a[5]->sceneObject());
    // The object is gone, so the pointer is cleared for the step lambda to skip; the final time
    // check also stops at index 4.
    a[5] = nullptr;
    a[1]->SetEnabled(true);
    a[4]->sceneObject().SetActive(true);
    step();
    step();
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(a[i]->NormalizedTime(), static_cast<float>(frames[i]) / 100.f) << i;
    // Checks the counting itself. Animator 1, for example, runs in the first step, misses two, and
    // runs in the last two, which makes 3.
    EXPECT_EQ(frames, (std::vector<int>{5, 3, 5, 4, 4, 3}));
}

// A layer whose transitions all failed is not checked again until something they read changes:
// each kind of write must still be seen, an equal write must not take anything, and Play must
// have the new state's transitions checked.
TEST(Animator, SettledLayersWakeOnEveryKindOfChange) {
    using Mode = engine::AnimatorConditionMode;
    using Type = engine::AnimatorParameterType;
    // The callbacks are plain function pointers, which the lambdas below convert to because they
    // capture nothing; the animator therefore comes in as an argument.
    struct Case {
        const char* name;
        Type type;
        engine::AnimatorCondition condition;
        void (*same)(engine::Animator&);    // a write that changes nothing
        void (*change)(engine::Animator&);  // a write that makes the condition hold
    };
    const Case cases[] = {
        {"float",
         Type::Float,
         {"P", Mode::Greater, 0.5f},
         [](engine::Animator& a) { a.SetFloat("P", 0.f); },
         [](engine::Animator& a) { a.SetFloat("P", 1.f); }},
        {"int",
         Type::Int,
         {"P", Mode::Equals, 3.f},
         [](engine::Animator& a) { a.SetInteger("P", 0); },
         [](engine::Animator& a) { a.SetInteger("P", 3); }},
        {"bool",
         Type::Bool,
         {"P", Mode::If},
         [](engine::Animator& a) { a.SetBool("P", false); },
         [](engine::Animator& a) { a.SetBool("P", true); }},
        {"trigger",
         Type::Trigger,
         {"P", Mode::If},
         [](engine::Animator& a) { a.ResetTrigger("P"); },
         [](engine::Animator& a) { a.SetTrigger("P"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Host host;
        engine::AnimatorController controller;
        controller.parameters = {{"P", c.type}};
        engine::AnimatorLayer layer;
        layer.states = {{"A", 1.f, true}, {"B", 1.f, true}, {"C", 1.f, true}};
        layer.transitions = {{"A", "B", {c.condition}}, {"C", "A", {}}};
        controller.layers = {layer};
        auto* a = engine::CreateObject("Unit")->AddComponent<engine::Animator>();
        a->SetController(&controller);
        // The first frame lets the transition out of A fail, and the second runs with nothing
        // changed since, so the writes that follow meet a layer that has already settled.
        host.Step(1.f / 60.f);
        host.Step(1.f / 60.f);
        c.same(*a);
        host.Step(1.f / 60.f);
        EXPECT_EQ(a->CurrentState(), "A");
        c.change(*a);
        host.Step(1.f / 60.f);
        EXPECT_EQ(a->CurrentState(), "B");
        // B has no way out, so the layer has settled again, and only Play can cause the check that
        // leaves C. In the float, int and bool cases the condition from A to B still holds, yet
        // the step ends in A: a layer takes one transition per frame.
        a->Play("C", 0);  // C leaves at once, whatever the parameters
        host.Step(1.f / 60.f);
        EXPECT_EQ(a->CurrentState(), "A");
        EXPECT_TRUE(a->IsInState("A"));
        EXPECT_FALSE(a->IsInState("B"));
    }
}
