#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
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

struct PhysicsTrigger : ::testing::Test {
    engine::Host host;
    std::vector<std::string> log;
    PhysicsTrigger() { journal = &log; }
    ~PhysicsTrigger() override { journal = nullptr; }

    engine::SceneObject* Make(const std::string& name, glm::vec3 pos, bool trigger) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::SphereCollider>()->isTrigger = trigger;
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
}

}  // namespace
