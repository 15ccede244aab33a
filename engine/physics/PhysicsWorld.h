#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class Transform;

// The colliders of one host, their shapes in the world and the index that finds them.
//
// Shapes are taken from the transforms when a collider is enabled and then once per frame, at
// the first physics use of the frame (the collider-tap and trigger passes of the pointer phase
// at the latest), or when SyncTransforms() is called. Queries made later in the frame see the
// poses of that sync, as every caller of the frame does; `autoSyncTransforms` syncs before
// every query instead, at the cost of visiting every collider.
//
// The index is a uniform grid over the XZ plane: parallel arrays in registration order of what
// queries read (segment and radius, bounds, layer, trigger flag, collider), and dense cells
// listing its entries, filled by a counting sort. A collider no wider than half a cell (to a
// ten-thousandth) sits in the one cell of its centre, queries reach further; a wider one in every
// cell its bounds cover. Colliders that cover very many cells (a whole lane) are kept aside and
// tested by every query; colliders enabled since the last sync are tested by every query until
// the next. When the occupied area would need too many cells the grid's cells grow (by whole
// multiples of the cell size).
//
// A sync builds again only the shapes whose transform changed (its version) or whose settings
// changed (the colliders' setters tell the world), updated or, colliders of a few cells, moved
// in their cells, and places a few one-cell colliders that joined; else the cells are filled
// again (a ring of empty cells helps). The world watches its
// colliders' transforms, which list themselves when their version changes, so a sync visits the
// colliders that changed, and costs nothing for the others. The layer is read again whenever any
// object's layer was set, and queries that ignore triggers read the flag from the collider, so
// both take effect at once.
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
    // A setting of a registered collider changed: its shape is built again at the next sync.
    void SettingsChanged(Collider& c);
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
    // The same into `out`, emptied first: for callers that ask every frame and keep the buffer.
    void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out,
                    LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Include);
    // Whether RaycastAll would give any hit on a collider outside `exclude` (its object and those
    // below it; none when null), told at the first one found.
    bool RaycastAny(const Ray& ray, float maxDistance, const Transform* exclude,
                    LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Include);

private:
    // A registered collider and its shape as last built (a sphere's or capsule's only while its
    // radius is not >= 0; else its hot entry holds it, see CurrentShape).
    struct Member {
        Collider* collider = nullptr;
        std::uint64_t order = 0;
        WorldShape shape;
    };
    static constexpr std::uint32_t kNoSlot = ~0u;
    // What a sync reads of an entry, in one cache line: the transform's version as the shape was
    // built from it and, for a root sphere or capsule, the rotation and scale it was last placed
    // with and what they gave: while they hold, a move places it from its centre alone.
    struct alignas(64) Watch {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
        std::uint32_t words[7] = {};  // the rotation, then the scale, as bits
        float radius = 0.f;
        glm::vec3 reach{0.f};  // from the centre to one end
        bool held = false;
        bool finite = false;   // WorldPoint::FiniteColumns of the rotation and scale
        bool quick = false;    // finite, a radius >= 0, and a centre at the origin or upright
        bool upright = false;  // the entry's offset holds WorldPoint::UpOffset of its centre
    };
    static_assert(sizeof(Watch) == 64);
    // What a query's exact test reads: the segment and radius of a sphere or capsule, or a NaN
    // radius for the shapes tested through their member's full shape; the layer as a mask bit,
    // 0 once the entry left the world.
    struct Hot {
        glm::vec3 a{0.f};
        float radius = 0.f;
        glm::vec3 b{0.f};
        std::uint32_t layerBit = 0;
    };
    static_assert(sizeof(Hot) == 32);
    // kPolled: the transform tells another watcher, so each sync reads its version. kTouched: on
    // the list of changed settings. kRound: a sphere or capsule collider, placed without a virtual
    // call; kOrigin: its centre is the object's origin (+0 words).
    static constexpr std::uint8_t kDead = 1, kAside = 2, kTrigger = 4, kCapsule = 8, kPolled = 16,
                                  kTouched = 32, kRound = 64, kOrigin = 128;
    // One entry of a cell: what a query rejects most candidates on, beside the other entries of
    // its cell. `item` is the hot index, with two marks for taking a collider in several cells
    // once: whether this cell is in the first column, and in the first row, the collider covers.
    struct CellItem {
        Bounds bounds;
        std::uint32_t item = 0;
        std::uint32_t layerBit = 0;  // the hot entry's as of the last fill or layer change
    };
    static constexpr std::uint32_t kFirstColumn = 1u << 31, kFirstRow = 1u << 30, kItemIndex = kFirstRow - 1;
    enum class PairEvent { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct KeyedPair {
        PairKey key;
        Pair pair;
    };
    // A pair as a trigger pass meets it, before the pass keeps the first meeting of each key.
    struct Meeting {
        PairKey key;
        std::uint32_t seq = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    struct CellRange {
        int x0, z0, x1, z1;
        bool operator==(const CellRange&) const = default;
    };
    // The most cells a collider may cover whose moves are made in place.
    static constexpr std::size_t kFewCells = 16;

    void EnsureSynced();
    // The ray with a unit direction, the index synced, for a ray query; false when the direction
    // is zero or the distance negative or NaN (no hit).
    bool BeginRay(const Ray& input, float maxDistance, Ray& ray);
    // Builds the shape of hot entry i again from its collider's settings and transform.
    void Refresh(std::size_t i);
    // Builds the shape of hot entry i again from its transform alone (a sphere or capsule whose
    // settings did not change), without a virtual call.
    void Replace(std::size_t i);
    // Builds again the shape of an entry whose transform's version changed.
    void Moved(std::size_t i);
    // The same for a root sphere or capsule whose rotation and scale are as last placed and whose
    // centre lies on its up axis, from its position alone; false (nothing done) for any other.
    bool Translated(std::size_t i);
    // The shape of hot entry i, a sphere's or capsule's taken from its hot entry.
    const WorldShape& CurrentShape(std::size_t i);
    // Starts or stops watching the transform of the collider in member slot `slot`.
    void WatchTransform(std::uint32_t slot);
    void UnwatchTransform(std::uint32_t slot);
    // Takes the member's shape into hot entry i.
    void Place(std::size_t i, const WorldShape& shape);
    void Append(Member& m, std::uint32_t slot);
    // Drops the dead entries, keeping registration order.
    void Compact();
    void BuildGrid();
    // Places the colliders enabled since the last sync in the cells as they stand, when they are
    // few and each sits in one cell of the grid (each shifts the entries after it by one); false,
    // with nothing placed, otherwise.
    bool PlaceJoined();
    static constexpr std::size_t kFewJoined = 8;
    // Whether hot entry i, built again, is a one-cell collider still in its cell of the grid; if
    // so its cell entry is updated, as settling it would.
    bool StayedInCell(std::size_t i);
    // Updates the cells' copies of hot entry i, which stayed in its cells.
    void UpdateInCells(std::size_t i);
    // Moves the cell entry of hot entry i, a one-cell collider, from one cell to another by
    // shifting the cell bounds between them, one entry per cell passed; the others keep their
    // cells.
    void MoveInCells(std::uint32_t i, std::size_t from, std::size_t to);
    // The same for the cell entry at k; where it lies after.
    std::uint32_t MoveEntry(std::uint32_t k, std::size_t from, std::size_t to);
    // Moves the entries of hot entry i, of a few cells, from the cells `was` to the cells `now`:
    // each cell left hands its entry to a cell reached, an entry left over is erased, a cell
    // reached left over gets one inserted; then its entries are written as a fill would.
    void Regrid(std::uint32_t i, const CellRange& was, const CellRange& now);
    // The cells of `was` outside `now`, and those of `now` outside `was`, in order.
    struct CellChanges {
        std::array<std::uint32_t, kFewCells> left{}, reached{};
        std::size_t lefts = 0, reaches = 0;
    };
    CellChanges ChangedCells(const CellRange& was, const CellRange& now) const;
    // What moving a collider's entries from `was` to `now` costs: the cells passed.
    std::size_t CellSteps(const CellRange& was, const CellRange& now) const;
    // Inserts an entry at the back of the cell, shifting those after it; where it lies.
    std::uint32_t InsertEntry(std::size_t cell, const CellItem& entry);
    // Erases the entry at k, of the cell, shifting those after it.
    void EraseEntry(std::uint32_t k, std::size_t cell);
    // Where hot entry i's entry in the cell lies.
    std::uint32_t EntryIn(std::uint32_t i, std::size_t cell) const;
    std::uint32_t CellIndex(int x, int z) const {
        return static_cast<std::uint32_t>(x - gx0_) * static_cast<std::uint32_t>(gh_) +
               static_cast<std::uint32_t>(z - gz0_);
    }
    static std::size_t Area(const CellRange& r) {
        return static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.z1 - r.z0 + 1);
    }
    CellRange CellsOf(const Bounds& b) const;
    // A collider small enough sits in the one cell of its centre; queries reach that far more.
    CellRange PlacementOf(const Bounds& b) const;
    // The cells a query of `area` visits, from the grid's corner and clipped to it; false when
    // it visits none.
    bool QueryCells(const Bounds& area, CellRange& q) const;
    bool Accepts(std::size_t i, LayerMask mask, QueryTriggers triggers) const;
    // The ray's hit on hot entry i: from the hot entry for a sphere or capsule.
    std::optional<ShapeHit> RaycastEntry(std::size_t i, const Ray& ray, float maxDistance) const;
    const WorldShape& ShapeOf(std::size_t i) const { return members_[memberOf_[i]].shape; }
    // Takes every entry's layer again when any object's layer was set since they were taken.
    void EnsureLayers();
    // The cells' copies of the layer bit, from the hot entries.
    void CopyLayersToCells();
    // The layers of the colliders kept aside, joined: a query of none of them passes them by.
    void TakeAsideLayers();
    // Visits every candidate index whose bounds may meet `area`, each once, in no set order.
    template <class F>
    void ForEachCandidate(const Bounds& area, F&& visit);
    template <class F>
    void TraverseRay(const Ray& ray, float maxDistance, const float& stopAt, LayerMask mask, F&& visit);
    // Visits the grid's colliders a short ray may meet, each once, when it is short, until stopAt
    // is below zero; false when it is not short.
    template <class F>
    bool ShortRayCells(const Ray& ray, float maxDistance, const float& stopAt, LayerMask mask, F&& visit);
    template <class Test>
    int Collect(const Bounds& area, Collider** buffer, int bufferSize, LayerMask mask, QueryTriggers triggers,
                Test&& test);
    void RunTriggers();
    void Deliver(PairEvent event, const Pair& pair);

    std::vector<Member> members_;
    std::vector<int> freeMembers_;
    // Per member slot: its hot index (-1 when free) and the next slot whose collider shares its
    // transform (the transform's tag names the first).
    std::vector<std::int32_t> slotHot_;
    std::vector<std::uint32_t> slotNext_;
    TransformWatcher movers_;
    std::vector<std::uint32_t> moved_;    // sync scratch: the tags listed since the last sync
    std::vector<std::uint32_t> touched_;  // the slots whose settings changed since the last sync
    std::size_t polled_ = 0;              // live entries marked kPolled
    std::size_t live_ = 0;
    std::uint64_t nextOrder_ = 1;
    long syncedFrame_ = -1;

    // Parallel arrays in registration order: [0, synced_) as of the last sync and in the grid,
    // then the colliders enabled since. Leaving the world marks an entry dead until a sync that
    // fills the cells drops it.
    std::vector<Hot> hot_;
    std::vector<Bounds> bounds_;
    std::vector<Collider*> colliders_;
    std::vector<std::uint8_t> flags_;
    std::vector<Watch> watch_;
    std::vector<std::uint32_t> memberOf_;
    std::vector<glm::vec3> offsets_;  // a held root pose's centre from the position (Watch::upright)
    std::vector<CellRange> ranges_;   // the cells each entry of the grid sits in
    std::size_t synced_ = 0;
    std::size_t dead_ = 0;

    float cellSize_ = 1.f;
    float gridCell_ = 1.f;  // the grid's cell edge: cellSize_ or a multiple of it
    long gridFactor_ = 1;   // gridCell_ over cellSize_
    float gridInverse_ = 1.f;
    float reach_ = 0.5f;  // half the grid's cell: the size up to which a collider sits in one cell
    bool gridDirty_ = true;
    bool indexEnabled_ = true;
    int gx0_ = 0, gz0_ = 0, gw_ = 0, gh_ = 0;  // corner and size in cells
    std::vector<std::uint32_t> cellStart_;     // gw_ * gh_ + 1 offsets into cellItems_
    std::vector<CellItem> cellItems_;          // cell by cell
    std::vector<std::uint32_t> slots_;         // per grid entry, where its first cell entry is
    std::vector<std::uint32_t> aside_;         // hot indices of colliders covering very many cells
    std::uint32_t asideLayers_ = 0;            // their layer bits, joined (see TakeAsideLayers)
    std::vector<std::uint32_t> cursors_;       // sync scratch
    struct Move {
        std::uint32_t item;
        CellRange was, now;
    };
    std::vector<Move> moves_;            // sync scratch: colliders of a few cells that changed cells
    std::vector<std::uint32_t> stamps_;  // per hot entry, for queries that may meet one twice
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> hits_;
    std::vector<std::pair<std::uint64_t, RaycastHit>> rayHits_;  // RaycastAll scratch
    std::uint64_t layerChanges_ = 0;

    // The overlapping pairs, sorted by key; the rest is the trigger pass's storage, kept across
    // frames so a pass allocates nothing once it has seen its largest frame.
    std::vector<KeyedPair> pairs_;
    std::vector<KeyedPair> current_;
    std::vector<Meeting> meetings_;
    std::vector<std::pair<PairEvent, Pair>> events_;
    std::vector<Ref<Component>> targets_;
};

}  // namespace engine
