#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"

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

TEST(Connection, DropsItsOwnHandlerNotTheLastLikeIt) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> ev;
    engine::Connection first = ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    engine::Connection last = ev.Add(&a, &Listener::On);
    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(last.Connected());
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1"}));

    // Gone by Remove: disconnecting later takes nothing else, not even a handler like it.
    ev.Remove(&a, &Listener::On);
    EXPECT_FALSE(last.Connected());
    ev.Add(&a, &Listener::On);
    last.Disconnect();
    first.Disconnect();
    EXPECT_EQ(ev.Count(), 2u);
    ev.Clear();
    engine::Connection cleared = ev.Add(&FreeHandler);
    ev.Clear();
    EXPECT_FALSE(cleared.Connected());
    ev.Add(&FreeHandler);
    cleared.Disconnect();
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Connection, DisconnectDuringRaiseTakesEffectNextRaise) {
    std::vector<std::string> calls;
    engine::Event<> ev;
    int owner = 0;
    engine::Connection second;
    ev.Add(engine::DelegateKey::Explicit(&owner, 0), [&] {
        calls.push_back("first");
        second.Disconnect();
    });
    second = ev.Add(engine::DelegateKey::Explicit(&owner, 1), [&] { calls.push_back("second"); });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(ScopedConnection, RemovesItsHandlerWhenItGoesOrIsReplaced) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> ev;
    {
        engine::ScopedConnection scoped = ev.Add(&a, &Listener::On);
        ev.Add(&b, &Listener::On);
        ev.Raise(1);
    }
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));

    calls.clear();
    engine::ScopedConnection member = ev.Add(&a, &Listener::On);
    member = ev.Add(&a, &Listener::Other);  // the old handler goes
    engine::ScopedConnection moved = std::move(member);
    EXPECT_FALSE(member.Connected());
    member.Disconnect();  // moved from: holds nothing
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "aother3"}));

    engine::Connection kept = moved.Release();
    moved.Disconnect();
    EXPECT_TRUE(kept.Connected());
    moved = ev.Add(&FreeHandler);
    moved.Disconnect();
    EXPECT_FALSE(moved.Connected());
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(ScopedConnection, OutlivesItsEvent) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    engine::ScopedConnection scoped;
    engine::Connection plain;
    {
        auto ev = std::make_unique<engine::Event<int>>();
        scoped = ev->Add(&a, &Listener::On);
        plain = ev->Add(&a, &Listener::Other);
        EXPECT_TRUE(scoped.Connected());
    }
    EXPECT_FALSE(scoped.Connected());
    EXPECT_FALSE(plain.Connected());
    plain.Disconnect();
    scoped.Disconnect();
}

TEST(ScopedConnection, CopiesOfAnEventKeepTheirHandlers) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    engine::Event<int> original;
    engine::ScopedConnection scoped = original.Add(&a, &Listener::On);
    engine::Event<int> copy = original;
    scoped.Disconnect();
    EXPECT_TRUE(original.Empty());
    copy.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    // A moved event takes its connections along.
    scoped = copy.Add(&a, &Listener::Other);
    engine::Event<int> moved = std::move(copy);
    scoped.Disconnect();
    EXPECT_EQ(moved.Count(), 1u);
}
