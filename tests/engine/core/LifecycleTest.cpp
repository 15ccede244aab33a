/*
 * Pins down the order in which component hooks run, by stepping a host and comparing the log that
 * recorders share. Creation hooks run at once, while a step runs the pending Starts, then the
 * Updates, then the LateUpdates, and frees what was asked to be destroyed at the end. Take hands
 * over the log and empties it, so each comparison covers only what happened since the previous
 * Take. Small components defined between the tests destroy, create or move objects from inside a
 * hook, where the order matters most.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "support/Recorder.h"

using engine::Host;
using testsupport::Recorder;
using testsupport::Take;
using V = std::vector<std::string>;

namespace {

// The tag is set only after AddComponent returns. On an active object Awake and OnEnable are
// therefore logged as "r", while on an inactive one they come later and carry the given tag.
Recorder* AddRecorder(engine::SceneObject* o, const std::string& tag) {
    auto* r = o->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    // The fixture's host is destroyed after the test body, and its shutdown logs destroy hooks.
    // Emptying the log here keeps them out of the next test.
    void SetUp() override { Take(); }
    Host host;
};

}  // namespace

TEST_F(Lifecycle, FirstFrameOrder) {
    auto* o = engine::CreateObject("o");
    // The tag is set after Awake ran with the default tag: creation hooks run at once.
    AddRecorder(o, "a");
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, CreatedInactiveThenActivated) {
    auto* parent = engine::CreateObject("parent");
    // Switched off before the child exists, so the child's recorder is created inactive and even
    // its Awake has to wait.
    parent->SetActive(false);
    auto* child = engine::CreateObject("child", parent);
    AddRecorder(child, "c");
    host.Step(0.1f);
    EXPECT_EQ(Take(), V{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(Lifecycle, EnableAndDisableTwice) {
    auto* o = engine::CreateObject("o");
    auto* r = AddRecorder(o, "a");
    host.Step(0.1f);
    Take();
    r->SetEnabled(false);
    r->SetEnabled(false);  // no change, no hook
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
    host.Step(0.1f);
    // Start ran once, in the first frame.
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    auto* o = engine::CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable have already run by now, but Start is still due. Disabling holds it back
    // until the first frame in which the component is enabled.
    r->SetEnabled(false);
    Take();
    r->tag = "a";
    host.Step(0.1f);
    EXPECT_EQ(Take(), V{});
    r->SetEnabled(true);
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, StartAndUpdateInCreationOrder) {
    auto* o1 = engine::CreateObject("one");
    auto* o2 = engine::CreateObject("two");
    // Added to the second object first, to show that the order follows the creation of the
    // components and not of their objects.
    AddRecorder(o2, "b");
    AddRecorder(o1, "a");
    Take();
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

namespace {
// Destroys a victim during its own Update.
class Destroyer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> victim;
    void Update() override {
        testsupport::Calls().push_back("destroyer.Update");
        // Runs again in the step after the victim is gone, when the Ref is empty, and must then
        // have no effect.
        engine::Destroy(victim.Get());
    }
};
}  // namespace

TEST_F(Lifecycle, DestructionDuringUpdateIsDeferredToFrameEnd) {
    // Created before the victim's recorders, so its Update comes first and the request is made
    // before theirs would run. Their Starts are already done, since all Starts come before the
    // first Update.
    auto* killer = engine::CreateObject("killer")->AddComponent<Destroyer>();
    auto* victim = engine::CreateObject("victim");
    auto* victimChild = engine::CreateObject("victimChild", victim);
    AddRecorder(victim, "v");
    AddRecorder(victimChild, "vc");
    killer->victim = victim;
    engine::Ref<engine::SceneObject> ref(victim);
    Take();
    host.Step(0.1f);
    // From the request on, the victim's tree gets no per-frame hooks; at the frame's end the
    // children go first.
    EXPECT_EQ(Take(), (V{"v.Start", "vc.Start", "destroyer.Update", "vc.OnDisable", "vc.OnDestroy",
                         "v.OnDisable", "v.OnDestroy"}));
    // A Ref to the freed object reads as empty, where a raw pointer would dangle.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"destroyer.Update"}));
}

TEST_F(Lifecycle, DestroyedComponentOfInactiveObjectGetsOnlyDestroyHook) {
    auto* o = engine::CreateObject("o");
    auto* r = AddRecorder(o, "a");
    o->SetActive(false);
    Take();
    // Destroys the component alone, and the object stays. Deactivation has already run OnDisable,
    // so only OnDestroy is left.
    engine::Destroy(r);
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a.OnDestroy"}));
    EXPECT_TRUE(o->Components().empty());
}

TEST_F(Lifecycle, DeactivationDisablesWholeSubtreeParentFirst) {
    auto* p = engine::CreateObject("p");
    auto* c = engine::CreateObject("c", p);
    AddRecorder(p, "p");
    AddRecorder(c, "c");
    Take();
    p->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    // The child keeps its own flag while the parent is off, which is why it comes back on with the
    // parent.
    EXPECT_TRUE(c->ActiveSelf());
    p->SetActive(true);
    EXPECT_EQ(Take(), (V{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ApplicationNotificationsReachEveryActiveComponent) {
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    AddRecorder(a, "a");
    auto* rb = AddRecorder(b, "b");
    rb->SetEnabled(false);  // disabled components hear them too
    Take();
    host.ApplicationPause(true);
    host.ApplicationPause(false);
    host.ApplicationQuit();
    EXPECT_EQ(Take(), (V{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

// Makes its own host instead of using the fixture's, because the host has to end inside the test
// for its shutdown hooks to be compared.
TEST(LifecycleHost, ShutdownRunsDestroyHooks) {
    Take();
    {
        Host host;
        AddRecorder(engine::CreateObject("o"), "a");
    }
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

namespace {
// Asks for another object's destruction in its Start.
class StartDestroyer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> victim;
    // The victim's Start is due later in the same pass, so the request must be noticed between one
    // Start and the next.
    void Start() override { engine::Destroy(victim.Get()); }
};
}  // namespace

TEST_F(Lifecycle, DestroyRequestedInAnEarlierStartOfTheFrameSkipsStart) {
    auto* killer = engine::CreateObject("killer")->AddComponent<StartDestroyer>();
    auto* victim = engine::CreateObject("victim");
    AddRecorder(victim, "v");
    killer->victim = victim;
    Take();
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"v.OnDisable", "v.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectWaitingForDestructionMayBeFreedEarlierBySceneUnload) {
    engine::Scene& level = host.Scenes().CreateScene("Level");
    auto* o = host.CreateObject("o", nullptr, &level);
    AddRecorder(o, "o");
    // The object is now claimed twice, by this request and by the unload of its scene. Each of its
    // hooks may still run only once.
    engine::Destroy(o);
    host.Scenes().UnloadSceneAsync("Level");
    Take();
    host.Step(0.1f);  // the unload frees it in phase 3; phase 10 must not touch it again
    EXPECT_EQ(Take(), (V{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), 0u);
}

namespace {
// Leaves debris behind when it goes.
class Spawner : public engine::Component {
public:
    // The new object appears while the scene is being emptied, so the unload must also take in
    // what its own destroy hooks create.
    void OnDestroy() override { engine::CreateObject("debris"); }
};
}  // namespace

TEST_F(Lifecycle, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    engine::Scene& level = host.Scenes().CreateScene("Level");
    host.CreateObject("spawner", nullptr, &level)->AddComponent<Spawner>();
    host.Scenes().UnloadSceneAsync("Level");
    host.Step(0.1f);
    EXPECT_EQ(host.Scenes().SceneCount(), 0);
    EXPECT_EQ(host.ObjectCount(), 0u) << "nothing may stay behind in a scene that is gone";
}

TEST_F(Lifecycle, WhatJoinsATreeWaitingForDestructionGetsNoFrameHooksEither) {
    auto* o = engine::CreateObject("o");
    engine::Destroy(o);
    // Joins an object that already waits for destruction. It misses Start and Update, but still
    // gets its disable and destroy hooks.
    AddRecorder(o, "late");
    AddRecorder(engine::CreateObject("child", o), "child");
    Take();
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"child.OnDisable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
}

namespace {
// While it is destroyed, hands its tree more to destroy: a component for a child whose hooks have
// run, and an outside object moved in.
class LateJoiner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> child;
    engine::Ref<engine::SceneObject> outsider;
    // Children are destroyed before their parent, so the child's hooks are already done when this
    // runs. Anything added beneath it now has to be found by another look at the tree.
    void OnDestroy() override {
        AddRecorder(child.Get(), "added");
        outsider->transform().SetParent(&child->transform());
    }
};
}  // namespace

TEST_F(Lifecycle, WhatJoinsATreeDuringItsDestroyHooksGetsThemToo) {
    auto* root = engine::CreateObject("root");
    auto* joiner = root->AddComponent<LateJoiner>();
    joiner->child = engine::CreateObject("child", root);
    joiner->outsider = engine::CreateObject("outsider");
    AddRecorder(joiner->outsider.Get(), "moved");
    // Gets the outsider's Start out of the way, so that the compared frame begins with its Update.
    host.Step(0.1f);
    engine::Destroy(root);
    Take();
    host.Step(0.1f);
    // The recorder added by the hook is still tagged "r" while it wakes; children go first.
    EXPECT_EQ(Take(), (V{"moved.Update", "moved.LateUpdate", "r.Awake", "r.OnEnable", "moved.OnDisable",
                         "moved.OnDestroy", "added.OnDisable", "added.OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), 0u);
}

namespace {
// Switches its child off and on again while it is destroyed.
class Blinker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> child;
    // The child's recorder has had its OnDisable and OnDestroy by now. Treated as live, it would
    // log further enable and disable calls here.
    void OnDestroy() override {
        child->SetActive(false);
        child->SetActive(true);
    }
};
}  // namespace

TEST_F(Lifecycle, ADestroyedComponentIsNotEnabledAgainByALaterDestroyHook) {
    auto* root = engine::CreateObject("root");
    auto* blinker = root->AddComponent<Blinker>();
    blinker->child = engine::CreateObject("child", root);
    AddRecorder(blinker->child.Get(), "c");
    host.Step(0.1f);
    engine::Destroy(root);
    Take();
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(Lifecycle, FreedBeforeTheirStartTheyNeverStartAndTheRestStartInOrder) {
    // Freed last first, first, from the middle and switched off while waiting: the others start
    // in creation order, then the waiting one when it comes on.
    std::vector<engine::SceneObject*> o;
    for (int i = 0; i < 8; ++i) {
        o.push_back(engine::CreateObject("o" + std::to_string(i)));
        AddRecorder(o.back(), std::to_string(i));
    }
    // Switched off without being freed, so it has to keep its claim to a Start while others around
    // it disappear.
    auto* waiting = o[6]->GetComponent<Recorder>();
    waiting->SetEnabled(false);
    // Leaves 1, 3 and the disabled 6. The freed pointers stay in the vector, so only those three
    // may be used from here on.
    for (int i : {7, 5, 4, 0, 2}) host.DestroyImmediate(o[static_cast<std::size_t>(i)]);
    Take();
    host.Step(0.1f);
    EXPECT_EQ(Take(), (V{"1.Start", "3.Start", "1.Update", "3.Update", "1.LateUpdate", "3.LateUpdate"}));
    // This one has already started, unlike those freed above, and it must drop out of the Updates
    // as well.
    host.DestroyImmediate(o[3]);
    waiting->SetEnabled(true);
    Take();
    host.Step(0.1f);
    // 6 gets the Start it was owed and updates after 1, which isn't started a second time.
    EXPECT_EQ(Take(), (V{"6.Start", "1.Update", "6.Update", "1.LateUpdate", "6.LateUpdate"}));
}
