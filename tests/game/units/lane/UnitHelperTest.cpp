/*
 * Runs the sphere and capsule target queries against bases placed by hand and compares the
 * returned lists. Target puts each base on its side's layer, so a query can narrow the result by
 * layer mask, by the side to leave out, or by both. The tests cover the cap on examined colliders,
 * the filters, repeated entries and colliders that carry no target.
 */
#include "game/units/lane/UnitHelper.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTestHost.h"
#include "game/lane/MilitaryBase.h"

namespace {

using Pathrift::MilitaryBase;
using Pathrift::UnitHelper;
using Pathrift::UnitOwner;

// Builds on LaneTest rather than LaneWorldTest, so that fixture's two bases cannot turn up in the
// results.
class LaneUnitHelper : public lanetest::LaneTest {
protected:
    // The layer follows the owner, 10 for allies and 11 for enemies, so mask and owner filters
    // agree. Extra colliders share one centre and one target, which makes a query meet the same
    // base more than once.
    MilitaryBase* Target(UnitOwner owner, glm::vec3 at, int colliders = 1) {
        auto* object = engine::CreateObject("T");
        object->SetLayer(owner == UnitOwner::Ally ? 10 : 11);
        object->transform().SetPosition(at);
        for (int i = 0; i < colliders; ++i) object->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* base = object->AddComponent<MilitaryBase>();
        base->owner = owner;
        return base;
    }
    static constexpr engine::LayerMask kBoth{(1u << 10) | (1u << 11)};
};

}  // namespace

TEST_F(LaneUnitHelper, QueriesExamineAtMostTenColliders) {
    // The centres run from x = 0 to x = 1, well inside the radius of 3, and all are enemies.
    // Neither reach nor side drops one, so only the cap explains 10 results out of 11.
    for (int i = 0; i < 11; ++i) Target(UnitOwner::Enemy, {0.1f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 3, kBoth).size(), 10u);
    EXPECT_EQ(UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 3, UnitOwner::Ally, kBoth).size(), 10u);
    EXPECT_EQ(UnitHelper::GetTargetsInCapsuleRange({0, 0, 0}, {1, 0, 0}, 3, UnitOwner::Ally, kBoth).size(),
              10u);
}

TEST_F(LaneUnitHelper, OwnerQueriesLeaveThatSideOutAndTwoCollidersCountTwice) {
    auto* ally = Target(UnitOwner::Ally, {0, 0, 0});
    auto* enemy = Target(UnitOwner::Enemy, {0.5f, 0, 0}, 2);
    auto* far = Target(UnitOwner::Enemy, {0, 0, 9});  // out of the sphere's reach
    struct Case {
        const char* name;
        std::vector<Pathrift::ITargetable*> got;
        std::vector<Pathrift::ITargetable*> expected;
    };
    // The owner argument names the side to leave out, not the side to find. The queries run while
    // this list is built, and the loop below only compares. Vector equality also checks order and
    // repeats, hence the enemy with two colliders is listed twice. The capsule runs from z = 5 to
    // z = 9 with radius 0.5, so it reaches the far base but not the two near the origin.
    const std::vector<Case> cases = {
        {"every side", UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 1, kBoth), {ally, enemy, enemy}},
        {"not the ally side",
         UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 1, UnitOwner::Ally, kBoth),
         {enemy, enemy}},
        {"not the enemy side",
         UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 1, UnitOwner::Enemy, kBoth),
         {ally}},
        {"ally layer only",
         UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 1, engine::LayerMask::Of(10)),
         {ally}},
        {"capsule",
         UnitHelper::GetTargetsInCapsuleRange({0, 0, 5}, {0, 0, 9}, 0.5f, UnitOwner::Ally, kBoth),
         {far}},
        {"capsule, that side left out",
         UnitHelper::GetTargetsInCapsuleRange({0, 0, 5}, {0, 0, 9}, 0.5f, UnitOwner::Enemy, kBoth),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST_F(LaneUnitHelper, CollidersWithoutATargetAreSkipped) {
    auto* object = engine::CreateObject("Wall");
    // Layer 11 is in the mask, so the query does meet this collider. It must leave no entry at
    // all, not even a null one.
    object->SetLayer(11);
    object->AddComponent<engine::SphereCollider>();
    EXPECT_TRUE(UnitHelper::GetTargetsInSphereRange({0, 0, 0}, 1, kBoth).empty());
}
