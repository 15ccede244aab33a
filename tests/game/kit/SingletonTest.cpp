/*
 * Tests the singleton base for components and the layer mask helper. An instance registers during
 * Awake, a later duplicate is removed without its scene object, and the registration ends when the
 * instance is destroyed or the game state is reset. Because removal is deferred, the tests step a
 * frame between causing it and checking it.
 */
#include "game/kit/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/kit/Comments.h"
#include "game/kit/LayerMaskExtensions.h"

namespace {

class TestManager : public TARVENGameKit::Singleton<TestManager> {
public:
    int awakeWork = 0;

protected:
    // The base Awake has to run first, since it decides which instance is registered. The counter
    // then shows whether work guarded by that check was skipped in a duplicate.
    void Awake() override {
        Singleton::Awake();
        if (IsRegisteredInstance()) ++awakeWork;
    }
};

// Has its own static instance, apart from TestManager's, and stays empty because no test creates
// one.
class NeverCreated : public TARVENGameKit::Singleton<NeverCreated> {};

using Singleton = gametest::GameTest;

}  // namespace

TEST_F(Singleton, FirstInstanceWinsAndDuplicateLosesOnlyItsComponent) {
    auto* first = engine::CreateObject("First");
    auto* a = first->AddComponent<TestManager>();
    auto* second = engine::CreateObject("Second");
    // A second component on the duplicate's object shows that only the duplicate itself is
    // removed.
    second->AddComponent<TARVENGameKit::Comments>();
    auto* b = second->AddComponent<TestManager>();
    engine::Ref<engine::SceneObject> secondRef(second);
    engine::Ref<TestManager> bRef(b);

    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_EQ(a->awakeWork, 1);
    // The duplicate still exists here and can be read, because its removal waits for the frame
    // below.
    EXPECT_EQ(b->awakeWork, 0);
    host().Step(1 / 60.f);

    EXPECT_FALSE(bRef);
    ASSERT_TRUE(secondRef);
    EXPECT_EQ(second->GetComponent<TestManager>(), nullptr);
    EXPECT_NE(second->GetComponent<TARVENGameKit::Comments>(), nullptr);
    EXPECT_EQ(TestManager::Instance(), a);  // the duplicate's destruction left it registered
}

TEST_F(Singleton, DestroyingTheInstanceClearsItAndALaterOneRegisters) {
    auto* a = engine::CreateObject("A")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), a);
    engine::Destroy(&a->sceneObject());
    host().Step(1 / 60.f);
    EXPECT_EQ(TestManager::Instance(), nullptr);

    auto* c = engine::CreateObject("C")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), c);
    EXPECT_EQ(c->awakeWork, 1);
}

TEST_F(Singleton, NeverCreatedIsEmptyAndResetForgetsTheInstance) {
    EXPECT_EQ(NeverCreated::Instance(), nullptr);
    engine::CreateObject("A")->AddComponent<TestManager>();
    ASSERT_NE(TestManager::Instance(), nullptr);
    game::ResetGameState();
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST(LayerMaskExtensions, ContainsTakesTheLayerModulo32) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool expected;
    };
    // Layers wrap in both directions: 33 counts as 1, 32 as 0 and -1 as 31. So mask 0b10 holds
    // layer 33 but not 32.
    for (const Case& c : {Case{0b10, 1, true}, Case{0b10, 33, true}, Case{0b10, 0, false},
                          Case{0b10, 32, false}, Case{0x80000000u, 31, true}, Case{0x80000000u, -1, true},
                          Case{0, 10, false}, Case{0xFFFFFFFFu, 11, true}}) {
        EXPECT_EQ(TARVENGameKit::LayerMaskExtensions::Contains(engine::LayerMask{c.mask}, c.layer),
                  c.expected)
            << "mask " << c.mask << " layer " << c.layer;
    }
}
