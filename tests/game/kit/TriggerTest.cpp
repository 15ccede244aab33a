/*
 * Tests the trigger component, which filters collider contacts by layer and passes them on as
 * enter, stay and exit events. The fixture builds an active zone whose handlers write to a shared
 * list of strings. Tests place or move visitors, step one physics frame and compare the list, so
 * the order of events is checked along with their content.
 */
#include "game/kit/Trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/GameTestHost.h"

namespace {

using TARVENGameKit::Trigger;

class KitTrigger : public gametest::GameTest {
protected:
    Trigger* MakeTrigger(bool once) {
        auto* object = engine::CreateObject("Zone");
        // The object is built inactive, so collider, mask and handlers are in place before the
        // trigger wakes.
        object->SetActive(false);
        object->AddComponent<engine::SphereCollider>()->SetTrigger(true);
        auto* t = object->AddComponent<Trigger>();
        t->masksToCheck = engine::LayerMask::Of(10);
        t->triggerOnce = once;
        // The keys pair this fixture with a number, which keeps the three handlers distinct.
        t->OnEnter.Add(engine::DelegateKey::Explicit(this, 1),
                       [this](engine::Collider& c) { Log("enter", c); });
        t->OnStay.Add(engine::DelegateKey::Explicit(this, 2),
                      [this](engine::Collider& c) { Log("stay", c); });
        t->OnExit.Add(engine::DelegateKey::Explicit(this, 3),
                      [this](engine::Collider& c) { Log("exit", c); });
        // A separate event without a collider argument. The expected lists show it firing after
        // OnEnter.
        t->onEnter.Add("wired", [this] { events.push_back("wired enter"); });
        object->SetActive(true);
        return t;
    }
    // A visitor at x = 0 overlaps the zone, and one at x = 10 is clear of it.
    engine::SceneObject* Visitor(const char* name, int layer, float x) {
        auto* o = engine::CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<engine::SphereCollider>();
        return o;
    }
    void Log(const char* what, engine::Collider& c) {
        events.push_back(std::string(what) + " " + c.sceneObject().Name());
    }
    // Hands over the events and empties the list, so the next check sees only what came later.
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(KitTrigger, OnlyCheckedLayersCountAndASingleShotEnterFiresOnce) {
    MakeTrigger(true);
    auto* outsider = Visitor("Outsider", 11, 0.f);  // 11 is not checked: no event, no shot used
    host().Step(1 / 60.f);
    EXPECT_TRUE(Take().empty());
    auto* first = Visitor("First", 10, 0.f);
    host().Step(1 / 60.f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter First", "wired enter"}));
    auto* second = Visitor("Second", 10, 0.f);
    host().Step(1 / 60.f);
    EXPECT_EQ(Take(), std::vector<std::string>{"stay First"});  // the second enter is swallowed
    // The single shot limits enter alone: First still reports its exit, and Second its stay,
    // although Second's enter was swallowed.
    first->transform().SetPosition({10, 0, 0});
    host().Step(1 / 60.f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit First", "stay Second"}));
    (void)outsider;
    (void)second;
}

TEST_F(KitTrigger, WithoutTheSingleShotEveryEnterFires) {
    auto* t = MakeTrigger(false);
    auto* v = Visitor("V", 10, 0.f);
    host().Step(1 / 60.f);
    v->transform().SetPosition({10, 0, 0});
    host().Step(1 / 60.f);
    v->transform().SetPosition({0, 0, 0});
    host().Step(1 / 60.f);
    // The list covers all three steps, in, out and in again, because nothing was taken in between.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"enter V", "wired enter", "exit V", "enter V", "wired enter"}));
    // The flag is set only for single-shot triggers, so here it stays false after two enters.
    EXPECT_FALSE(t->isTriggered);
}

TEST_F(KitTrigger, ATriggerWithoutAColliderIsReported) {
    engine::Log::Clear();
    engine::CreateObject("Bare")->AddComponent<Trigger>();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}
