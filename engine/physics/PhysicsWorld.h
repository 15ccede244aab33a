#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;

// The colliders of one host, their shapes in the world and the index that finds them.
//
// Shapes are taken from the transforms when a collider is enabled and then once per frame, at
// the first physics use of the frame (the collider-tap and trigger passes of the pointer phase
// at the latest), or when SyncTransforms() is called. Queries made later in the frame see the
// poses of that sync, as every caller of the frame does; `autoSyncTransforms` syncs before
// every query instead, at the cost of visiting every collider.
//
// The index is a uniform grid over the XZ plane: each collider sits in the cells its bounds
// cover, so a query only tests the colliders near it. Colliders that cover very many cells (a
// whole lane) are kept aside and tested by every query.
//
// Results come in registration order (the order in which colliders were last enabled), so the
// same scene gives the same answers whatever the grid.
//
// Triggers: in the pointer phase (order 20), every trigger collider is matched against the
// colliders it overlaps (colliders of the same object excepted). A new pair gets
// OnTriggerEnter, a pair that was already there OnTriggerStay (from its second frame on), and a
// pair that no longer overlaps OnTriggerExit, each on the enabled components of both objects
// with the other collider. Pairs are gathered first and delivered after, so callbacks may
// destroy or disable anything. A pair whose collider leaves the world (disabled, deactivated or
// destroyed) ends without an exit; if it comes back, the pair starts again with an enter.
class PhysicsWorld : public HostSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current host.
    static PhysicsWorld& Current();

    void OnFrame(FramePhase phase) override;
    int Order() const override { return 20; }

    void Register(Collider& c);
    void Unregister(Collider& c);
    void SyncTransforms();
    std::size_t ColliderCount() const { return live_; }

    bool autoSyncTransforms = false;
    // Edge of a grid cell in world units; changing it rebuilds the index.
    void SetCellSize(float size);
    float CellSize() const { return cellSize_; }
    // With the index off every query tests every collider (the benchmark's reference).
    void SetIndexEnabled(bool enabled) { indexEnabled_ = enabled; }

    int OverlapSphere(const glm::vec3& center, float radius, Collider** buffer, int bufferSize,
                      LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Include);
    int OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, Collider** buffer,
                       int bufferSize, LayerMask mask = LayerMask::All(),
                       QueryTriggers triggers = QueryTriggers::Include);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::All(),
                                         QueryTriggers triggers = QueryTriggers::Include);
    std::vector<Collider*> OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius,
                                          LayerMask mask = LayerMask::All(),
                                          QueryTriggers triggers = QueryTriggers::Include);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask = LayerMask::All(),
                 QueryTriggers triggers = QueryTriggers::Include);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::All(),
                                       QueryTriggers triggers = QueryTriggers::Include);

private:
    // What a query reads of every candidate comes first, the shape after it.
    struct Entry {
        Collider* collider = nullptr;
        std::uint64_t order = 0;
        std::uint32_t stamp = 0;
        bool large = false;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // covered cells, inclusive
        Bounds bounds;
        WorldShape shape;
    };
    enum class PairEvent { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    void EnsureSynced();
    void Place(int slot);
    void InsertCells(int slot);
    void RemoveCells(int slot);
    bool Accepts(const Entry& e, LayerMask mask, QueryTriggers triggers) const;
    template <class F>
    void ForEachCandidate(const Bounds& area, F&& visit);
    template <class F>
    void TraverseRay(const Ray& ray, float maxDistance, const float& stopAt, F&& visit);
    template <class Test>
    int Collect(const Bounds& area, Collider** buffer, int bufferSize, LayerMask mask, QueryTriggers triggers,
                Test&& test);
    void RunTriggers();
    void Deliver(PairEvent event, const Pair& pair);

    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::size_t live_ = 0;
    std::uint64_t nextOrder_ = 1;
    long syncedFrame_ = -1;

    float cellSize_ = 4.f;
    bool indexEnabled_ = true;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> large_;
    int gx0_ = 0, gz0_ = 0, gx1_ = -1, gz1_ = -1;  // cells that may hold something
    std::uint32_t stamp_ = 0;
    std::vector<std::pair<std::uint64_t, Collider*>> scratch_;

    std::map<PairKey, Pair> pairs_;
};

}  // namespace engine
