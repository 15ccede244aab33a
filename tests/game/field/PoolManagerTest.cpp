/*
 * Checks that preparing a level recalls the units in play and sets up one pool per distinct kind.
 */
#include "game/field/PoolManager.h"

#include <gtest/gtest.h>

#include "game/units/field/FieldWorld.h"

namespace {

using Skirmora::PoolManager;
using Skirmora::Units::UnitFactory;

using FieldPoolManager = fieldtest::FieldWorldTest;

}  // namespace

TEST_F(FieldPoolManager, InitializeLevelRecallsUnitsAndPreparesEachDistinctKindOnce) {
    auto* pools = engine::CreateObject("Pools")->AddComponent<PoolManager>();
    auto& a = Kind("A");
    auto& b = Kind("B");
    pools->AddPool(a);
    auto* unit = UnitFactory::Spawn("A", {0, 0, 0}, glm::quat(1, 0, 0, 0), Skirmora::UnitOwner::Enemy);
    ASSERT_NE(unit, nullptr);
    engine::Log::Clear();
    // The list holds a null, a repeat of b, and a, which already has a pool. Two pools and one log
    // line per name are expected, with no error for the null.
    pools->InitializeLevel({&b, nullptr, &a, &b});
    EXPECT_FALSE(unit->IsSpawned());
    EXPECT_EQ(UnitFactory::PoolCount(), 2u);
    EXPECT_EQ(CountLogged("B"), 1);
    EXPECT_EQ(CountLogged("A"), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);

    pools->InitializeLevel({});
    EXPECT_EQ(CountLogged("REMEMBER TO REDO POOL INITIALIZATION"), 1);
}
