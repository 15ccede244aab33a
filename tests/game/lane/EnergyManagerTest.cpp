/*
 * Checks that a grant raises the shared energy total and floats its amount at the given position.
 */
#include "game/lane/EnergyManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/services/FloatingNumbers.h"
#include "game/GameTestHost.h"
#include "game/lane/GameManager.h"

namespace {
class LaneEnergyGrant : public lanetest::LaneTest {};
}  // namespace

TEST_F(LaneEnergyGrant, GainEnergyAddsAndFloatsTheAmount) {
    auto* energy = engine::CreateObject("Energy")->AddComponent<Pathrift::EnergyManager>();
    // Starting from 2 keeps the result below the cap of 10, so all 3 points must show up: 2 + 3 =
    // 5.
    Pathrift::GameManager::CurrentEnergy = 2;
    energy->GainEnergy({1, 2, 3}, 3);
    EXPECT_EQ(Pathrift::GameManager::CurrentEnergy, 5);
    const auto& spawned = host().System<engine::FloatingNumbers>().Spawned();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(spawned[0].value, 3.f);
    EXPECT_EQ(spawned[0].origin, glm::vec3(1, 2, 3));
}
