/*
 * Follows one ring through free, occupied, free again and switched off, reading its activated flag
 * and the colour of its sprite. The flag is true while the ring is free, and each change is read
 * after a frame has run.
 */
#include "game/lane/SpawnCircle.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTestHost.h"

namespace {
class LaneSpawnCircle : public lanetest::LaneTest {};
}  // namespace

TEST_F(LaneSpawnCircle, ASpawnCircleTurnsWhileSomethingStandsInIt) {
    auto* ringObject = engine::CreateObject("Ring");
    auto* sprite = ringObject->AddComponent<engine::SpriteRenderer>();
    auto* ring = ringObject->AddComponent<Pathrift::SpawnCircle>();
    ring->spriteRenderer = sprite;
    // The mask holds layer 10 alone, which is why moving the visitor to layer 11 frees the ring.
    ring->detectionLayer = engine::LayerMask::Of(10);
    ring->activatedColor = {0, 1, 0, 1};
    ring->deactivatedColor = {1, 0, 0, 1};
    EXPECT_TRUE(ring->activated);
    Frames(1);
    EXPECT_EQ(sprite->GetColor().g, 1.f);
    auto* visitor = engine::CreateObject("Visitor");
    visitor->SetLayer(10);
    visitor->transform().SetPosition({2, 0, 0});
    visitor->AddComponent<engine::SphereCollider>();
    Frames(1);
    EXPECT_FALSE(ring->activated);
    EXPECT_EQ(sprite->GetColor().r, 1.f);
    visitor->SetLayer(11);  // a layer it does not watch
    visitor->SetActive(false);
    visitor->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ring->activated);
    // Switching off clears the flag too, so false does not always mean occupied.
    ringObject->SetActive(false);
    EXPECT_FALSE(ring->activated);
}
