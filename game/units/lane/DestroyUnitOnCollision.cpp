/*
 * Compares owners on trigger contact; objects without a lane Unit, and an empty unit reference,
 * are ignored.
 */
#include "game/units/lane/DestroyUnitOnCollision.h"

#include "engine/physics/Collider.h"

namespace Pathrift {

void DestroyUnitOnCollision::OnTriggerEnter(engine::Collider& other) {
    auto* self = unit.Get();
    if (!self) return;
    auto* touched = other.sceneObject().GetComponent<Unit>();
    if (touched && touched->owner != self->owner) self->DestroySelf();
}

}  // namespace Pathrift
