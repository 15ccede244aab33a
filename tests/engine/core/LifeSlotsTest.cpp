#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/LifeSlots.h"
#include "engine/core/SceneObject.h"

using engine::LifeSlots;

TEST(LifeSlots, AReusedSlotNeverRevivesAnOldHandle) {
    LifeSlots::Handle a = LifeSlots::Acquire();
    EXPECT_TRUE(LifeSlots::Alive(a));
    LifeSlots::Release(a);
    EXPECT_FALSE(LifeSlots::Alive(a));
    LifeSlots::Handle b = LifeSlots::Acquire();  // the freed slot comes back first
    EXPECT_EQ(b.slot, a.slot);
    EXPECT_TRUE(LifeSlots::Alive(b));
    EXPECT_FALSE(LifeSlots::Alive(a));
    LifeSlots::Release(a);  // a stale release leaves the new life alone
    EXPECT_TRUE(LifeSlots::Alive(b));
    LifeSlots::Release(b);
    LifeSlots::Release(b);
    EXPECT_FALSE(LifeSlots::Alive(b));
    EXPECT_TRUE(LifeSlots::Alive(LifeSlots::Handle{}));  // no object to outlive
}

TEST(LifeSlots, ObjectsDieInTheTableWhenTheyAreFreed) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    const LifeSlots::Handle life = a->LifeSlot();
    engine::Destroy(a);
    EXPECT_TRUE(LifeSlots::Alive(life));  // destruction waits for the end of the frame
    host.Step(0.1f);
    EXPECT_FALSE(LifeSlots::Alive(life));
    auto* b = engine::CreateObject("b");
    EXPECT_TRUE(LifeSlots::Alive(b->LifeSlot()));
    EXPECT_FALSE(LifeSlots::Alive(life));
}
