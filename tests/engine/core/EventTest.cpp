/*
 * Checks an event's subscription list by letting handlers append to a local vector and comparing
 * the whole vector, so that a missing, extra or misplaced call fails alike. Handlers are dropped
 * in two ways: by key, which can match several subscriptions, or by the connection that Add
 * returned, which names exactly one. Several tests change, clear or even free the event from
 * inside a handler, where the running raise must finish with the list it began with. The scoped
 * tests then tie a subscription to the lifetime of an object, including one that outlives its
 * event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"

namespace {

// Carries a pointer to the test's vector, which must therefore outlive any raise that reaches it.
// On and Other give one object two different handler identities.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void On(int v) { calls->push_back(name + std::to_string(v)); }
    void Other(int v) { calls->push_back(name + "other" + std::to_string(v)); }
};

// A free function has no object to carry the vector, so a test must point this at a live one
// before a raise reaches FreeHandler. Tests that only add and drop the handler can leave it alone.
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
    // The list was a, b, a, free. Removing the later a and the free function leaves a, b in their
    // first order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Event, RaiseUsesTheListAsItWasWhenItBegan) {
    std::vector<std::string> calls;
    engine::Event<> ev;
    int owner = 0;
    // Lambdas can't be compared, so a key built from an address and a number stands in for their
    // identity. One address with different numbers gives different keys.
    auto removedKey = engine::DelegateKey::Explicit(&owner, 1);
    auto addedKey = engine::DelegateKey::Explicit(&owner, 2);
    ev.Add(engine::DelegateKey::Explicit(&owner, 0), [&] {
        calls.push_back("first");
        // The raise started with keys 0 and 1, so it goes on to call 1 although the list now holds
        // 0 and 2.
        ev.Remove(removedKey);
        ev.Add(addedKey, [&] { calls.push_back("added"); });
    });
    ev.Add(removedKey, [&] { calls.push_back("removed"); });
    ev.Raise();
    // Removed during the raise: still called; added during it: not yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed"}));
    calls.clear();
    // Left in, this handler would log "first" again in the next raise and subscribe addedKey a
    // second time.
    ev.Remove(engine::DelegateKey::Explicit(&owner, 0));
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Connection, DropsItsOwnHandlerNotTheLastLikeIt) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> ev;
    // first and last carry equal keys, so only the connections can tell the two subscriptions
    // apart. Removal by key would take the later one, while this test drops the earlier.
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
    // The subscription left under this key was last's, so removing it by key must also end that
    // connection.
    EXPECT_FALSE(last.Connected());
    ev.Add(&a, &Listener::On);
    // Both connections are dead, yet a handler with the same key is subscribed again. If a dead
    // connection fell back to matching by key, the count would drop from 2 (b and the new a) to 1.
    last.Disconnect();
    first.Disconnect();
    EXPECT_EQ(ev.Count(), 2u);
    ev.Clear();
    engine::Connection cleared = ev.Add(&FreeHandler);
    ev.Clear();
    EXPECT_FALSE(cleared.Connected());
    // The same function in a fresh subscription must not bring the cleared connection back to
    // life, so the disconnect below leaves the count at 1.
    ev.Add(&FreeHandler);
    cleared.Disconnect();
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Connection, DisconnectDuringRaiseTakesEffectNextRaise) {
    std::vector<std::string> calls;
    engine::Event<> ev;
    int owner = 0;
    // Declared ahead of the handlers because the first one captures it by reference, and assigned
    // only once the second handler exists.
    engine::Connection second;
    ev.Add(engine::DelegateKey::Explicit(&owner, 0), [&] {
        calls.push_back("first");
        second.Disconnect();
    });
    second = ev.Add(engine::DelegateKey::Explicit(&owner, 1), [&] { calls.push_back("second"); });
    ev.Raise();
    ev.Raise();
    // The first raise still calls both handlers. The second finds only the first, whose repeated
    // disconnect does nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(Event, ChangesDuringARaiseWaitForTheNextOne) {
    // Every handler a raise began with is called once, in order, whatever the handlers do to the
    // event meanwhile; the next raise sees all of their changes.
    std::vector<std::string> calls;
    engine::Event<> ev;
    int owner = 0;
    // Sized before the handlers are added, because handler 0 reaches c[2] and c[3] by index.
    std::vector<engine::Connection> c(4);
    const auto named = [&](int i) { return engine::DelegateKey::Explicit(&owner, i); };
    // Starting from 0, 1, 2, 3, this handler mixes removals by connection and by key with two
    // additions. When it returns the list holds only 10 and 11, while the outer raise still has 1,
    // 2 and 3 to call.
    c[0] = ev.Add(named(0), [&] {
        calls.push_back("0");
        c[2].Disconnect();
        ev.Add(named(10), [&] { calls.push_back("10"); });
        c[3].Disconnect();
        ev.Remove(named(1));
        ev.Add(named(11), [&] { calls.push_back("11"); });
        c[0].Disconnect();  // itself
    });
    c[1] = ev.Add(named(1), [&] { calls.push_back("1"); });
    c[2] = ev.Add(named(2), [&] { calls.push_back("2"); });
    c[3] = ev.Add(named(3), [&] {
        calls.push_back("3");
        // Handler 3 was disconnected by handler 0, so the inner raise calls only 10 and 11 and
        // ends. Were it still listed, it would call itself without end.
        ev.Raise();  // a raise inside a raise sees the changes made so far
        calls.push_back("3 done");
    });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "2", "3", "10", "11", "3 done"}));
    for (const auto& k : c) EXPECT_FALSE(k.Connected());
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, ClearedOrGoneDuringARaiseStillFinishesIt) {
    std::vector<std::string> calls;
    // Held by pointer so that a handler can destroy the event while it is being raised.
    auto ev = std::make_unique<engine::Event<int>>();
    int owner = 0;
    ev->Add(engine::DelegateKey::Explicit(&owner, 0), [&](int v) {
        calls.push_back("clear" + std::to_string(v));
        ev->Clear();
    });
    ev->Add(engine::DelegateKey::Explicit(&owner, 1),
            [&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev->Raise(1);
    // The clear during the first raise let b1 finish but emptied the list, so this raise adds
    // nothing to the log.
    ev->Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear1", "b1"}));

    calls.clear();
    engine::Connection first = ev->Add(engine::DelegateKey::Explicit(&owner, 0), [&](int v) {
        calls.push_back("reset" + std::to_string(v));
        // The raise must not depend on the event object after this, since b is still to be called
        // with 3.
        ev.reset();  // the event goes with its owner mid-raise
    });
    ev->Add(engine::DelegateKey::Explicit(&owner, 1),
            [&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev->Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"reset3", "b3"}));
    // The event is freed by now, so the connection has to know it is dead without reading from the
    // event.
    EXPECT_FALSE(first.Connected());
    first.Disconnect();
}

TEST(Connection, ManyComeAndGoInAnyOrder) {
    // Handlers dropped by connection or by key, in patterns that leave gaps anywhere: the rest
    // keep their order, connections name only their own handler, and later ones go after them.
    struct Case {
        const char* name;
        std::vector<int> drop;  // indices of the 12 handlers, dropped in this order
    };
    const std::vector<Case> cases = {
        {"front first", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"back first", {11, 10, 9, 8, 7, 6, 5}},
        {"every other", {0, 2, 4, 6, 8, 10}},
        {"middle out", {6, 5, 7, 4, 8, 3, 9, 2, 10}},
        {"all", {3, 1, 4, 0, 5, 9, 2, 6, 11, 8, 10, 7}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::vector<int> calls;
        engine::Event<> ev;
        int owner = 0;
        std::vector<engine::Connection> c;
        // Each handler captures its index by value, since the loop variable changes and is gone
        // before the raise.
        for (int i = 0; i < 12; ++i)
            c.push_back(
                ev.Add(engine::DelegateKey::Explicit(&owner, i), [&calls, i] { calls.push_back(i); }));
        std::vector<int> expected;
        // Filtering the indices in ascending order gives the subscription order that the remaining
        // handlers must keep, however the others were dropped.
        for (int i = 0; i < 12; ++i)
            if (std::find(tc.drop.begin(), tc.drop.end(), i) == tc.drop.end()) expected.push_back(i);
        for (std::size_t k = 0; k < tc.drop.size(); ++k) {
            const int i = tc.drop[k];
            // Every third drop goes by key and the rest by connection. In "front first", handlers
            // 2 and 5 go by key, and the repeated disconnect below then meets connections that
            // were ended from outside.
            if (k % 3 == 2)
                ev.Remove(engine::DelegateKey::Explicit(&owner, i));
            else
                c[static_cast<std::size_t>(i)].Disconnect();
            c[static_cast<std::size_t>(i)].Disconnect();  // again: harmless
        }
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(c[static_cast<std::size_t>(i)].Connected(),
                      std::find(expected.begin(), expected.end(), i) != expected.end())
                << i;
        EXPECT_EQ(ev.Count(), expected.size());
        ev.Raise();
        EXPECT_EQ(calls, expected);

        calls.clear();
        // Subscribed after the drops, so a list that filled its gaps with new handlers would call
        // 12 too early.
        engine::Connection late =
            ev.Add(engine::DelegateKey::Explicit(&owner, 12), [&calls] { calls.push_back(12); });
        expected.push_back(12);
        ev.Raise();
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(late.Connected());
    }
}

TEST(Connection, DisconnectLetsGoOfTheHandlerAtOnce) {
    engine::Event<> ev;
    int owner = 0;
    auto held = std::make_shared<int>(1);
    // Expires when the last shared owner goes, which shows when the handler's captured copy is
    // destroyed.
    std::weak_ptr<int> watch = held;
    engine::Connection kept = ev.Add(engine::DelegateKey::Explicit(&owner, 0), [] {});
    engine::Connection gone = ev.Add(engine::DelegateKey::Explicit(&owner, 1), [held] { (void)held; });
    // Gives up the test's own share, leaving the handler's copy as the only owner.
    held.reset();
    // Puts a handler behind the one to be dropped, so that it goes from the middle of the list and
    // not from its end.
    ev.Add(engine::DelegateKey::Explicit(&owner, 2), [] {});
    EXPECT_FALSE(watch.expired());
    gone.Disconnect();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(kept.Connected());

    // Removed by key, a handler like an earlier one that is gone: the live one goes.
    Listener a{nullptr, "a"};
    // This event is not raised, so the listener's null vector pointer is never followed.
    engine::Event<int> twice;
    engine::Connection older = twice.Add(&a, &Listener::On);
    engine::Connection newer = twice.Add(&a, &Listener::On);
    newer.Disconnect();
    // The last subscription with this key is already disconnected. The search must pass over it
    // and take the older one, or the event would not end up empty.
    twice.Remove(&a, &Listener::On);
    EXPECT_FALSE(older.Connected());
    EXPECT_TRUE(twice.Empty());
}

TEST(ScopedConnection, RemovesItsHandlerWhenItGoesOrIsReplaced) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    engine::Event<int> ev;
    {
        // The inner block ends this object's life, which drops a. The raise after the block
        // therefore reaches only b.
        engine::ScopedConnection scoped = ev.Add(&a, &Listener::On);
        ev.Add(&b, &Listener::On);
        ev.Raise(1);
    }
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));

    calls.clear();
    engine::ScopedConnection member = ev.Add(&a, &Listener::On);
    // The right side subscribes Other first and the assignment then drops On, so both are
    // subscribed for a moment.
    member = ev.Add(&a, &Listener::Other);  // the old handler goes
    engine::ScopedConnection moved = std::move(member);
    EXPECT_FALSE(member.Connected());
    member.Disconnect();  // moved from: holds nothing
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "aother3"}));

    // Release hands the subscription over without ending it, so disconnecting moved afterwards
    // must leave kept connected.
    engine::Connection kept = moved.Release();
    moved.Disconnect();
    EXPECT_TRUE(kept.Connected());
    moved = ev.Add(&FreeHandler);
    moved.Disconnect();
    EXPECT_FALSE(moved.Connected());
    // Left are b's On and a's Other, which kept still names but doesn't own.
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(ScopedConnection, OutlivesItsEvent) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    // Both connections are declared outside the block so that they outlive the event made inside
    // it.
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
    // The connection belongs to the original's subscription, so the copy keeps its own handler and
    // still calls it.
    scoped.Disconnect();
    EXPECT_TRUE(original.Empty());
    copy.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    // A moved event takes its connections along.
    scoped = copy.Add(&a, &Listener::Other);
    engine::Event<int> moved = std::move(copy);
    scoped.Disconnect();
    // copy held On and Other when it was moved. The disconnect must find Other in the new event,
    // leaving only On.
    EXPECT_EQ(moved.Count(), 1u);
}
