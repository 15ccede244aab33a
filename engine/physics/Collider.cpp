/*
 * Ties a collider's enabled state to its place in the host's physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

engine::Bounds Collider::Bounds() const {
    WorldShape shape;
    BuildShape(shape);
    return shape.bounds;
}

void Collider::SettingsChanged() {
    // Null while unregistered; nothing is lost, as Register builds the shape from the settings it
    // finds then.
    if (world_) world_->SettingsChanged(*this);
}

void Collider::OnEnable() {
    sceneObject().GetHost().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = sceneObject().GetHost().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace engine
