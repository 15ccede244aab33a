/*
 * Tests the area around the object on each Update and derives both the flag and the colour from
 * that one result.
 */
#include "game/lane/SpawnCircle.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Pathrift {

void SpawnCircle::Update() {
    // One entry is enough, as only whether something was hit matters.
    engine::Collider* hit[1] = {};
    const bool occupied =
        engine::Physics::OverlapSphere(transform().Position(), detectionRadius, hit, 1, detectionLayer) > 0;
    activated = !occupied;
    if (auto* sprite = spriteRenderer.Get()) sprite->SetColor(occupied ? deactivatedColor : activatedColor);
}

}  // namespace Pathrift
