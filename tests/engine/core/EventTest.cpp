#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void On(int v) { calls->push_back(name + std::to_string(v)); }
    void Other(int v) { calls->push_back(name + "other" + std::to_string(v)); }
};

std::vector<std::string>* freeCalls = nullptr;
void FreeHandler(int v) {
    freeCalls->push_back("free" + std::to_string(v));
}

}  // namespace

TEST(Event, RaisingEmptyDoesNothing) {
    engine::Event<int> ev;
    ev.Raise(1);
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, HandlerIdentityAndDoubleSubscription) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    freeCalls = &calls;
    engine::Event<int> ev;
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&a, &Listener::On);  // twice added, twice called
    ev.Add(&FreeHandler);
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "free1"}));

    calls.clear();
    ev.Remove(&a, &Listener::Other);  // absent: harmless
    ev.Remove(&a, &Listener::On);     // removes the last occurrence only
    ev.Remove(&FreeHandler);
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Event, RaiseUsesTheListAsItWasWhenItBegan) {
    std::vector<std::string> calls;
    engine::Event<> ev;
    int owner = 0;
    auto removedKey = engine::DelegateKey::Explicit(&owner, 1);
    auto addedKey = engine::DelegateKey::Explicit(&owner, 2);
    ev.Add(engine::DelegateKey::Explicit(&owner, 0), [&] {
        calls.push_back("first");
        ev.Remove(removedKey);
        ev.Add(addedKey, [&] { calls.push_back("added"); });
    });
    ev.Add(removedKey, [&] { calls.push_back("removed"); });
    ev.Raise();
    // Removed during the raise: still called; added during it: not yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed"}));
    calls.clear();
    ev.Remove(engine::DelegateKey::Explicit(&owner, 0));
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}
