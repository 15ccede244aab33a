/*
 * Registers the four concrete collider components under their content names; the abstract Collider
 * base gets no entry.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Get();
    // Content refers to these strings, so they must stay the same even if a class is renamed.
    r.RegisterComponent<SphereCollider>("SphereCollider");
    r.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    r.RegisterComponent<BoxCollider>("BoxCollider");
    r.RegisterComponent<MeshCollider>("MeshCollider");
}

}  // namespace engine
