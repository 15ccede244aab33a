#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

std::vector<std::string>* journal = nullptr;

// Writes "<own object> <event> <other object>" for every trigger notification.
struct Recorder : engine::Component {
    void OnTriggerEnter(engine::Collider& o) override { Note("enter", o); }
    void OnTriggerStay(engine::Collider& o) override { Note("stay", o); }
    void OnTriggerExit(engine::Collider& o) override { Note("exit", o); }
    void Note(const char* what, engine::Collider& o) {
        journal->push_back(sceneObject().Name() + " " + what + " " + o.sceneObject().Name());
    }
};

// Handlers reached only through a base class, and a component that handles one event alone.
struct RecorderLeaf : Recorder {};
struct EnterOnly : engine::Component {
    void OnTriggerEnter(engine::Collider& o) override {
        journal->push_back(sceneObject().Name() + " enter-only " + o.sceneObject().Name());
    }
};

struct PhysicsTrigger : ::testing::Test {
    engine::Host host;
    std::vector<std::string> log;
    PhysicsTrigger() { journal = &log; }
    ~PhysicsTrigger() override { journal = nullptr; }

    engine::SceneObject* Make(const std::string& name, glm::vec3 pos, bool trigger) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::SphereCollider>()->SetTrigger(trigger);
        o->AddComponent<Recorder>();
        return o;
    }
    std::vector<std::string> Frame() {
        log.clear();
        host.Step(1 / 60.f);
        return log;
    }
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsTrigger, HandlersReachedThroughABaseClassOrForOneEventAlone) {
    auto* zone = engine::CreateObject("zone");
    zone->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    zone->AddComponent<RecorderLeaf>();
    auto* walker = engine::CreateObject("walker");
    walker->transform().SetPosition({5, 0, 0});
    walker->AddComponent<engine::SphereCollider>();
    walker->AddComponent<EnterOnly>();
    Frame();
    walker->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter-only zone"}));
    EXPECT_EQ(Frame(), (Lines{"zone stay walker"}));
    walker->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone exit walker"}));
}

TEST_F(PhysicsTrigger, EnterOnceStayEachFrameExitOnceOnBothObjects) {
    Make("zone", {0, 0, 0}, true);
    auto* walker = Make("walker", {5, 0, 0}, false);
    EXPECT_EQ(Frame(), Lines{});
    walker->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone"}));
    EXPECT_EQ(Frame(), (Lines{"zone stay walker", "walker stay zone"}));
    EXPECT_EQ(Frame(), (Lines{"zone stay walker", "walker stay zone"}));
    walker->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone exit walker", "walker exit zone"}));
    EXPECT_EQ(Frame(), Lines{});
}

// The flag is taken at every frame's trigger pass.
TEST_F(PhysicsTrigger, TriggerFlagChangesCountFromTheNextPass) {
    auto* zone = Make("zone", {0, 0, 0}, false);
    Make("walker", {0.5f, 0, 0}, false);
    EXPECT_EQ(Frame(), Lines{});
    auto* collider = zone->GetComponent<engine::SphereCollider>();
    collider->SetTrigger(true);
    EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone"}));
    collider->SetTrigger(false);
    EXPECT_EQ(Frame(), (Lines{"zone exit walker", "walker exit zone"}));
}

TEST_F(PhysicsTrigger, PlainCollidersAndOneObjectsOwnCollidersMakeNoPairs) {
    Make("a", {0, 0, 0}, false);
    Make("b", {0.2f, 0, 0}, false);
    auto* both = Make("both", {20, 0, 0}, true);
    both->AddComponent<engine::BoxCollider>();  // its own plain collider, inside its trigger
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsTrigger, TwoTriggersPairOnce) {
    Make("a", {0, 0, 0}, true);
    Make("b", {0.2f, 0, 0}, true);
    EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a"}));
}

// Destroys the other object at once from its enter notification.
struct Destroyer : engine::Component {
    void OnTriggerEnter(engine::Collider& o) override { engine::DestroyImmediate(&o.sceneObject()); }
};

TEST_F(PhysicsTrigger, DestroyingDuringDeliveryIsSafeAndEndsPairsSilently) {
    auto* zone = Make("zone", {0, 0, 0}, true);
    zone->AddComponent<Destroyer>();
    Make("x", {0.1f, 0, 0}, false);
    Make("y", {-0.1f, 0, 0}, false);
    // Both are destroyed by the zone; they hear nothing after their destruction.
    EXPECT_EQ(Frame(), (Lines{"zone enter x", "zone enter y"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(host.ObjectCount(), 1u);
}

TEST_F(PhysicsTrigger, DisabledColliderEndsThePairWithoutExit) {
    Make("zone", {0, 0, 0}, true);
    auto* w = Make("walker", {0.5f, 0, 0}, false);
    Frame();
    w->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Frame(), Lines{});
    w->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone"}));
    // Off and on again between two frames, as a pooled object is: a new enter, not a stay.
    w->SetActive(false);
    w->SetActive(true);
    EXPECT_EQ(Frame(), (Lines{"zone enter walker", "walker enter zone"}));
}

// One frame's notifications: every exit, then every enter, then every stay, each kind in the
// order the pairs were made, whatever order their colliders were registered in.
TEST_F(PhysicsTrigger, ExitsThenEntersThenStaysInPairOrder) {
    auto* zone = Make("zone", {0, 0, 0}, true);
    Make("a", {0.5f, 0, 0}, false);
    auto* b = Make("b", {0, 0, 5}, false);
    auto* c = Make("c", {-0.5f, 0, 0}, false);
    EXPECT_EQ(Frame(), (Lines{"zone enter a", "a enter zone", "zone enter c", "c enter zone"}));
    c->transform().SetPosition({-5, 0, 0});
    b->transform().SetPosition({0, 0, 0.5f});
    EXPECT_EQ(Frame(), (Lines{"zone exit c", "c exit zone", "zone enter b", "b enter zone", "zone stay a",
                              "a stay zone"}));
    // A trigger registered after the others still hears first, being the one that meets them.
    zone->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    zone->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"zone enter a", "a enter zone", "zone enter b", "b enter zone"}));
}

// Switches another collider off from its enter notification.
struct Switcher : engine::Component {
    engine::Collider* target = nullptr;
    void OnTriggerEnter(engine::Collider&) override {
        if (target) target->SetEnabled(false);
        target = nullptr;
    }
};

TEST_F(PhysicsTrigger, ColliderDisabledDuringDeliveryLeavesItsPairsSilently) {
    auto* zone = Make("zone", {0, 0, 0}, true);
    Make("x", {0.5f, 0, 0}, false);
    auto* y = Make("y", {-0.5f, 0, 0}, false);
    auto* yc = y->GetComponent<engine::SphereCollider>();
    zone->AddComponent<Switcher>()->target = yc;
    // The frame's notifications were settled before the first one ran.
    EXPECT_EQ(Frame(), (Lines{"zone enter x", "x enter zone", "zone enter y", "y enter zone"}));
    EXPECT_EQ(Frame(), (Lines{"zone stay x", "x stay zone"}));
    yc->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"zone enter y", "y enter zone", "zone stay x", "x stay zone"}));
}

}  // namespace

namespace {

// Whether a trigger and another collider pair up, for shapes whose boxes overlap but whose
// volumes may not.
TEST(PhysicsTriggerShapes, PairsFollowTheShapesNotTheirBounds) {
    engine::Host host;
    std::vector<std::string> log;
    journal = &log;
    enum Kind { Box, Sphere, CapsuleX, Mesh };
    struct Part {
        Kind kind;
        glm::vec3 pos, euler, size;  // size: box size, or (radius, height, -) for round shapes
    };
    const std::vector<glm::vec2> ell = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    auto make = [&](const char* name, const Part& p, bool trigger) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(p.pos);
        o->transform().SetEulerAngles(p.euler);
        engine::Collider* c = nullptr;
        switch (p.kind) {
            case Box: {
                auto* b = o->AddComponent<engine::BoxCollider>();
                b->SetSize(p.size);
                c = b;
                break;
            }
            case Sphere: {
                auto* sp = o->AddComponent<engine::SphereCollider>();
                sp->SetRadius(p.size.x);
                c = sp;
                break;
            }
            case CapsuleX: {
                auto* cap = o->AddComponent<engine::CapsuleCollider>();
                cap->SetRadius(p.size.x);
                cap->SetHeight(p.size.y);
                cap->SetDirection(engine::CapsuleDirection::X);
                c = cap;
                break;
            }
            case Mesh: {
                auto* m = o->AddComponent<engine::MeshCollider>();
                m->SetPoints(ell);
                m->SetSize(p.size);
                c = m;
                break;
            }
        }
        c->SetTrigger(trigger);
        o->AddComponent<Recorder>();
        return o;
    };
    const Part diamond{Box, {0, 0, 0}, {0, 45, 0}, {2, 2, 2}};  // corners at +-1.414 on X and Z
    const Part ground{Mesh, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}};   // L shape, no 2..4 x 2..4 quarter
    struct Case {
        Part trigger, other;
        bool pairs;
    };
    const Case cases[] = {
        {diamond, {Box, {1.9f, 0, 1.9f}, {}, {1, 1, 1}}, false},
        {diamond, {Box, {1.2f, 0, 0}, {}, {1, 1, 1}}, true},
        {diamond, {Sphere, {1.5f, 0, 1.5f}, {}, {0.5f, 0, 0}}, false},
        {diamond, {CapsuleX, {2.2f, 0, 0}, {}, {0.3f, 2, 0}}, true},
        {diamond, {CapsuleX, {2.5f, 0, 0}, {}, {0.3f, 2, 0}}, false},
        {diamond, {Box, {0, 2.3f, 0}, {45, 0, 0}, {2, 2, 2}}, true},  // an edge dips into the top face
        {ground, {Box, {3, 0, 3}, {}, {1, 1, 1}}, false},             // in the notch
        {ground, {Box, {3, 0, 1.5f}, {}, {1, 1, 1}}, true},
        {ground, {Box, {3, 0, 3}, {0, 45, 0}, {2, 1, 2}}, true},  // a corner reaches into the L
    };
    for (const auto& c : cases) {
        auto* t = make("trigger", c.trigger, true);
        auto* o = make("other", c.other, false);
        log.clear();
        host.Step(1 / 60.f);
        Lines expected = c.pairs ? Lines{"trigger enter other", "other enter trigger"} : Lines{};
        EXPECT_EQ(log, expected) << "other at " << c.other.pos.x << "," << c.other.pos.y << ","
                                 << c.other.pos.z;
        engine::DestroyImmediate(t);
        engine::DestroyImmediate(o);
    }
    journal = nullptr;
}

}  // namespace
