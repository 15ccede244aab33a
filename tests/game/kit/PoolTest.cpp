/*
 * Tests the object pool from filling to disposal. Init makes one instance at once and the rest
 * follow one per frame, Get moves an instance from the inactive container to the active one, and
 * Add moves it back. The fixture supplies a parent object, a component on it and a template, and
 * these outlive the pools made from them, so tests must run frames to let a fill progress. The
 * spawn counter reads -1 when no fill is running.
 */
#include "game/kit/Pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "game/GameTestHost.h"

namespace {

using TARVENGameKit::Pool;
using TARVENGameKit::PoolData;

class KitPool : public gametest::GameTest {
protected:
    // The template is asserted here because nearly every test builds its pool from it.
    void SetUp() override {
        GameTest::SetUp();
        parent = engine::CreateObject("Parent");
        host_ = parent->AddComponent<engine::Component>();
        tpl = host().Assets().Load<engine::ObjectTemplate>("templates/Dummy");
        ASSERT_NE(tpl, nullptr);
    }
    std::unique_ptr<Pool> Make(int start, const std::string& tag = "Dummies") {
        return std::make_unique<Pool>(PoolData(tpl, tag), start, parent, host_);
    }
    void Frames(int n) { host().StepFrames(n, 1.f / 60.f); }
    // Compares the whole text of an entry, so a message that merely contains the text is not
    // counted.
    static int CountLogged(const std::string& text) {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) n += e.text == text ? 1 : 0;
        return n;
    }

    engine::SceneObject* parent = nullptr;
    engine::Component* host_ = nullptr;
    const engine::ObjectTemplate* tpl = nullptr;
};

}  // namespace

TEST_F(KitPool, ContainersAreNamedAfterTheTagAndTheIdleOneIsInactive) {
    auto pool = Make(3, "Knight");
    ASSERT_TRUE(pool->inPoolTransform && pool->outOfPoolTransform);
    EXPECT_EQ(pool->inPoolTransform->Name(), "Pool Knight");
    EXPECT_EQ(pool->outOfPoolTransform->Name(), "Knight");
    EXPECT_FALSE(pool->inPoolTransform->ActiveSelf());
    EXPECT_TRUE(pool->outOfPoolTransform->ActiveSelf());
    EXPECT_EQ(pool->inPoolTransform->transform().Parent(), &parent->transform());
    EXPECT_EQ(pool->TotalObjectCount(), 0);  // nothing before Init
}

TEST_F(KitPool, TheFillMakesOneMoreThanTheStartCountOnePerFrame) {
    struct Case {
        int start;
        int expected;
    };
    // The counter runs down through 0 to -1, which gives the extra instance: a start of 20 makes 1
    // at once and 20 more over the following frames, 21 in all.
    for (const Case& c : {Case{0, 1}, Case{20, 21}}) {
        auto pool = Make(c.start);
        pool->Init();
        EXPECT_EQ(pool->TotalObjectCount(), 1) << "the first at once, start " << c.start;
        // With a start of 0 the single instance may already complete the fill, so either state is
        // accepted there.
        EXPECT_TRUE(pool->IsExtending() || c.start == 0);
        Frames(c.expected + 2);
        EXPECT_EQ(pool->TotalObjectCount(), c.expected) << "start " << c.start;
        EXPECT_EQ(pool->ObjectToSpawnCount(), -1);
        EXPECT_FALSE(pool->IsExtending());
        pool->Dispose();
    }
}

TEST_F(KitPool, GetHandsOutInactiveAndRefillsWhenStockRunsLow) {
    auto pool = Make(20);
    pool->Init();
    Frames(25);
    ASSERT_EQ(pool->TotalObjectCount(), 21);
    // Fourteen calls leave 7 of the 21 idle. With the counter at -1 the sum is 6, just above the
    // limit of 5, so no refill starts yet.
    for (int i = 1; i <= 14; ++i) {
        auto* obj = pool->Get();
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_EQ(obj->transform().Parent(), &pool->outOfPoolTransform->transform());
    }
    EXPECT_FALSE(pool->IsExtending());
    pool->Get();  // 6 idle and none pending: (6 + -1) <= 5
    EXPECT_TRUE(pool->IsExtending());
    EXPECT_EQ(pool->ObjectToSpawnCount(), 39);  // 2 x 20 asked, the first made at once
    EXPECT_EQ(pool->OutOfPool().size(), 15u);
    // The counter stands at 39 after the first new instance, so 40 more follow, one per frame. 45
    // frames are enough, and the refill adds 41 in total.
    Frames(45);
    EXPECT_EQ(pool->TotalObjectCount(), 21 + 41);
}

TEST_F(KitPool, AnEmptyStackMakesOneOnTheSpotAndStartsNoSecondFill) {
    auto pool = Make(3);
    pool->Init();  // one idle, three pending
    EXPECT_TRUE(pool->IsExtending());
    auto* first = pool->Get();
    auto* second = pool->Get();  // stack empty: made on the spot
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The first Get already leaves the stock low, yet the counter keeps its value because a fill
    // is under way. A counter of 2 still means three instances to come, for 2, 1 and 0.
    EXPECT_EQ(pool->ObjectToSpawnCount(), 2);  // the running fill was not restarted
    Frames(6);
    EXPECT_EQ(pool->TotalObjectCount(), 2 + 3);
}

TEST_F(KitPool, AddTakesBackOnlyWhatWasHandedOut) {
    auto pool = Make(0);
    pool->Init();
    auto* obj = pool->Get();
    obj->SetActive(true);
    pool->Add(obj);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->transform().Parent(), &pool->inPoolTransform->transform());
    EXPECT_EQ(pool->Get(), obj);  // the last returned is the first reused
    pool->Add(obj);

    // The log is emptied so that the count below covers the two refused calls alone.
    engine::Log::Clear();
    pool->Add(obj);  // twice
    auto* stranger = engine::CreateObject("Stranger");
    pool->Add(stranger);
    EXPECT_EQ(CountLogged("Trying to add an object that's not out of the pool"), 2);
    EXPECT_EQ(pool->TotalObjectCount(), 1);
    // A refused object is left as it was: not deactivated, and not counted in the total.
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(KitPool, DisposeDestroysIdleAndHandedOutInstancesAndContainers) {
    auto pool = Make(2);
    pool->Init();
    Frames(4);
    // These references turn empty when their object is destroyed, so they can be checked after the
    // pool has let go of it.
    engine::Ref<engine::SceneObject> out(pool->Get());
    engine::Ref<engine::SceneObject> idle(pool->Get());
    // Returning one of the two leaves the pool with both an idle and a handed-out instance, so
    // Dispose has to reach both containers.
    pool->Add(idle.Get());
    engine::Ref<engine::SceneObject> in(pool->inPoolTransform.Get());
    pool->Dispose();
    // The frame lets destruction that is put off until the frame's end take effect before the
    // checks.
    Frames(1);
    EXPECT_FALSE(out);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(in);
    EXPECT_FALSE(pool->outOfPoolTransform);
}

TEST_F(KitPool, APoolWithoutTemplateIsNotFilled) {
    auto pool = std::make_unique<Pool>(PoolData(nullptr, "Empty"), 5, parent, host_);
    pool->Init();
    Frames(3);
    EXPECT_EQ(pool->TotalObjectCount(), 0);
    EXPECT_FALSE(pool->IsExtending());
}

TEST_F(KitPool, DestroyingAPoolWhileItFillsStopsItsRoutine) {
    auto pool = Make(10);
    pool->Init();
    // Only the pool goes. The component it was given lives on and frames keep running, so the
    // pool's destructor has to end the fill itself.
    pool.reset();
    Frames(3);  // the routine must not touch the freed pool (the sanitizer build would see it)
    SUCCEED();
}
