/*
 * Forwards each static call to the physics world of the host that is current at that moment, and
 * keeps no state itself. Unless told otherwise, queries take every layer and include triggers.
 */
#pragma once
#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The queries of the current host's physics world (see PhysicsWorld).
class Physics {
public:
    // Fills the buffer in registration order and returns the count written. Hits beyond bufferSize
    // are dropped: 10 hits with room for 4 return 4. A null buffer, no room or a negative radius
    // gives 0.
    static int OverlapSphere(const glm::vec3& center, float radius, Collider** buffer, int bufferSize,
                             LayerMask mask = LayerMask::All(),
                             QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().OverlapSphere(center, radius, buffer, bufferSize, mask, triggers);
    }
    static int OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, Collider** buffer,
                              int bufferSize, LayerMask mask = LayerMask::All(),
                              QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().OverlapCapsule(p0, p1, radius, buffer, bufferSize, mask, triggers);
    }
    // Sizes its list by the number of registered colliders, so no hit is dropped, at the cost of
    // an allocation.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().OverlapSphere(center, radius, mask, triggers);
    }
    static std::vector<Collider*> OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius,
                                                 LayerMask mask = LayerMask::All(),
                                                 QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().OverlapCapsule(p0, p1, radius, mask, triggers);
    }
    // The direction is normalized first, so distances are in world units; a zero direction gives
    // false. `hit` is written only on true, and at equal distance the collider registered first
    // wins.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, mask, triggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().RaycastAll(ray, maxDistance, mask, triggers);
    }
    // Clears `out` before anything else, even when the ray is refused, then fills it nearest
    // first. Passing the same vector again reuses its storage.
    static void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out,
                           LayerMask mask = LayerMask::All(),
                           QueryTriggers triggers = QueryTriggers::Include) {
        PhysicsWorld::Current().RaycastAll(ray, maxDistance, out, mask, triggers);
    }
    // Ends at whichever hit is found first, not the nearest, so it only tells whether something is
    // in the way. Colliders on `exclude` or below it are passed over; null excludes nothing.
    static bool RaycastAny(const Ray& ray, float maxDistance, const Transform* exclude,
                           LayerMask mask = LayerMask::All(),
                           QueryTriggers triggers = QueryTriggers::Include) {
        return PhysicsWorld::Current().RaycastAny(ray, maxDistance, exclude, mask, triggers);
    }
    // With autoSyncTransforms off, queries sync once a frame, so call this after moving objects
    // for later queries in that frame to see them.
    static void SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }
};

}  // namespace engine
