// The physics world's overlap queries beside the same work done by Box2D's b2DynamicTree, Bullet's
// btDbvt and a plain dense grid: every hit of the shape on the opponent's layer, then the first
// ten in registration order. Before timing, every scene checks that all four return the same ids
// for every probe, and skips with the first difference if not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kLayerMine = 10, kLayerTheirs = 11;
constexpr int kFirst = 10;               // results kept, as the game's fixed buffers do
constexpr float kSight = 4.f;            // sphere query radius
constexpr float kReach = 1.5f;           // capsule query radius
constexpr glm::vec3 kStride{0, 0, 2.f};  // capsule query from the probe to probe + stride
// Must stay a power of two, because Overlap wraps its probe index with kProbes - 1 as a bit mask.
constexpr int kProbes = 1024;

enum class Layout { Lane, Field };

// One collider as every index sees it.
struct Body {
    // The ends of the core segment. The hit tests measure the distance to this segment and then
    // allow for the radius.
    glm::vec3 a, b;
    float radius;
    glm::vec3 lo, hi;
    int layer;
};

// The scene: colliders spread over a lane strip (6 wide) or a square field at the same density of
// one collider per 4 square units, half spheres and half upright capsules, alternate layers.
struct Scene {
    // Declared first and so destroyed last, after the containers that hold raw pointers to its
    // colliders.
    std::unique_ptr<engine::Host> host;
    std::vector<engine::Collider*> colliders;  // in registration order
    // Turns the collider pointers the world returns into creation indices, the ids the other three
    // indexes work with.
    std::unordered_map<const engine::Collider*, int> ids;
    std::vector<Body> bodies;
    std::vector<glm::vec3> probes;
    glm::vec2 size{0.f};

    Scene(Layout layout, int count) {
        host = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, {}, 1});
        // The fixed seed gives scenes of the same layout and count the same colliders and probes,
        // so separate benchmarks time the same work.
        engine::Random::InitState(7);
        const float area = 4.f * static_cast<float>(count);
        // For 2000 colliders the area is 8000, which makes a lane of 6 by about 1333 or a field
        // about 89 on a side.
        size = layout == Layout::Lane ? glm::vec2(6.f, area / 6.f) : glm::vec2(std::sqrt(area));
        auto somewhere = [&] {
            return glm::vec3(engine::Random::Range(0.f, size.x), 0, engine::Random::Range(0.f, size.y));
        };
        for (int i = 0; i < count; ++i) {
            auto* o = engine::CreateObject("c");
            // Odd i picks both the opponent's layer and the sphere shape below, so the capsules
            // are all on kLayerMine and every query has to pass over them.
            o->SetLayer(i % 2 ? kLayerTheirs : kLayerMine);
            o->transform().SetPosition(somewhere());
            engine::Collider* c;
            if (i % 2)
                c = o->AddComponent<engine::SphereCollider>();
            else
                c = o->AddComponent<engine::CapsuleCollider>();
            ids[c] = i;
            colliders.push_back(c);
            engine::WorldShape shape;
            // Copies the geometry the collider itself builds, so the other indexes test the same
            // shapes as the engine and not a second derivation of them.
            c->BuildShape(shape);
            bodies.push_back(
                {shape.a, shape.b, shape.radius, shape.bounds.Min(), shape.bounds.Max(), o->Layer()});
        }
        // Drawn from the same area as the colliders and after them, so changing the number of
        // probes leaves the colliders where they are.
        for (int i = 0; i < kProbes; ++i) probes.push_back(somewhere());
        engine::PhysicsWorld::Current().SyncTransforms();
    }
};

// The exact tests, as the world makes them.
bool SphereHits(const Body& b, const glm::vec3& c, float r) {
    // Touching counts as a hit. With r = 4 and a body radius of 0.5, a centre 4.3 from the segment
    // gives 3.8 and hits, while 4.6 gives 4.1 and misses.
    return std::sqrt(engine::shapes::PointSegmentDistanceSq(c, b.a, b.b)) - b.radius <= r;
}
bool CapsuleHits(const Body& b, const glm::vec3& p0, const glm::vec3& p1, float r) {
    float reach = r + b.radius;
    // Compares squares to spare the root: radii of 1.5 and 0.5 give a reach of 2, so a squared
    // distance up to 4 hits.
    return engine::shapes::SegmentSegmentDistanceSq(b.a, b.b, p0, p1) <= reach * reach;
}
bool BoxesMeet(const Body& b, const glm::vec3& lo, const glm::vec3& hi) {
    // Inclusive on all three axes, so boxes that only touch still go on to the exact test, which
    // also accepts contact.
    return b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y && b.lo.z <= hi.z &&
           b.hi.z >= lo.z;
}

// A query: its box and its exact test.
struct Query {
    bool capsule;
    // A sphere query sets both points to the probe, which lets lo() and hi() serve both kinds
    // without a branch.
    glm::vec3 p0, p1;
    float r;
    // A capsule query from (10, 0, 10) ends at (10, 0, 12), so with r = 1.5 its box runs from
    // (8.5, -1.5, 8.5) to (11.5, 1.5, 13.5).
    glm::vec3 lo() const { return glm::min(p0, p1) - glm::vec3(r); }
    glm::vec3 hi() const { return glm::max(p0, p1) + glm::vec3(r); }
    bool Hits(const Body& b) const { return capsule ? CapsuleHits(b, p0, p1, r) : SphereHits(b, p0, r); }
};
Query MakeQuery(bool capsule, const glm::vec3& probe) {
    return capsule ? Query{true, probe, probe + kStride, kReach} : Query{false, probe, probe, kSight};
}

// Sorts the hits and keeps the first ten; returns how many.
int KeepFirst(std::vector<int>& hits, int* out) {
    // Ids are creation indices, so ascending order is registration order. Each index finds its
    // hits in its own order, so all of them must be gathered before the cut; stopping at the tenth
    // found could keep different ones.
    std::sort(hits.begin(), hits.end());
    int n = std::min(kFirst, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), n, out);
    return n;
}

// ---- the four indexes --------------------------------------------------------------------------

struct World {
    const Scene& scene;
    // Bound when the World is built, so the Scene and its host must already exist by then.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    engine::Collider* buffer[kFirst];
    explicit World(const Scene& s) : scene(s) {}
    int Run(const Query& q, int* out) {
        int n =
            q.capsule
                ? world.OverlapCapsule(q.p0, q.p1, q.r, buffer, kFirst, engine::LayerMask::Of(kLayerTheirs))
                : world.OverlapSphere(q.p0, q.r, buffer, kFirst, engine::LayerMask::Of(kLayerTheirs));
        // Only the n entries the call filled may be read. The lookup throws if the world returns a
        // collider the scene did not create.
        for (int i = 0; i < n; ++i) out[i] = scene.ids.at(buffer[i]);
        return n;
    }
    // The timed form: no id lookup.
    int Time(const Query& q) {
        return q.capsule
                   ? world.OverlapCapsule(q.p0, q.p1, q.r, buffer, kFirst,
                                          engine::LayerMask::Of(kLayerTheirs))
                   : world.OverlapSphere(q.p0, q.r, buffer, kFirst, engine::LayerMask::Of(kLayerTheirs));
    }
};

// The floor: a dense grid of 4-unit cells holding body indices, each body in every cell its box
// covers, taken once per query in the first covered cell.
struct Grid {
    const Scene& scene;
    float cell = 4.f;
    int w = 0, h = 0;
    std::vector<std::uint32_t> start, items;
    std::vector<int> hits;
    explicit Grid(const Scene& s) : scene(s) {
        // Two extra columns leave a border cell on each side. A lane 6 wide needs ceil(6 / 4) = 2
        // cells, so w is 4.
        w = static_cast<int>(std::ceil(s.size.x / cell)) + 2;
        h = static_cast<int>(std::ceil(s.size.y / cell)) + 2;
        // One entry more than there are cells, so that start[k] to start[k + 1] bounds the items
        // of cell k even for the last cell.
        start.assign(static_cast<std::size_t>(w * h + 1), 0);
        // The first pass counts the entries of each cell and the second writes them, which packs
        // all cells into one array. Both passes must visit the same cells, or the writes would run
        // past a cell's share.
        for (int pass = 0; pass < 2; ++pass) {
            // A write cursor for each cell. The second pass advances these copies, so start itself
            // keeps the cell bounds.
            std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
            for (std::size_t i = 0; i < s.bodies.size(); ++i) {
                int x0 = X(s.bodies[i].lo.x), x1 = X(s.bodies[i].hi.x), z0 = Z(s.bodies[i].lo.z),
                    z1 = Z(s.bodies[i].hi.z);
                for (int x = x0; x <= x1; ++x)
                    for (int z = z0; z <= z1; ++z) {
                        // Cells are numbered column by column along z. The count goes to k + 1 so
                        // that the running sum below leaves the start of cell k in start[k].
                        std::size_t k = static_cast<std::size_t>(x * h + z);
                        if (pass == 0)
                            ++start[k + 1];
                        else
                            items[next[k]++] = static_cast<std::uint32_t>(i);
                    }
            }
            if (pass == 0) {
                // Counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5: cell 1 is
                // empty and cell 2 holds items 2 to 4.
                for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
                items.resize(start.back());
            }
        }
    }
    // The + 1 skips the border cell, so v = -0.5 gives 0 and v = 5 gives 2. Values further out
    // clamp to an edge cell; bodies and queries clamp alike, so no overlap is lost, and the box
    // test drops the extra candidates.
    int X(float v) const { return std::clamp(static_cast<int>(std::floor(v / cell)) + 1, 0, w - 1); }
    int Z(float v) const { return std::clamp(static_cast<int>(std::floor(v / cell)) + 1, 0, h - 1); }
    int Run(const Query& q, int* out) {
        hits.clear();
        glm::vec3 lo = q.lo(), hi = q.hi();
        int qx0 = X(lo.x), qx1 = X(hi.x), qz0 = Z(lo.z), qz1 = Z(hi.z);
        for (int x = qx0; x <= qx1; ++x)
            for (int z = qz0; z <= qz1; ++z) {
                std::size_t k = static_cast<std::size_t>(x * h + z);
                for (std::uint32_t j = start[k]; j < start[k + 1]; ++j) {
                    const Body& b = scene.bodies[items[j]];
                    // Takes a body only in the first cell shared by its box and the query's. A
                    // body in columns 2 to 3 is taken at x = 2 by a query over columns 1 to 4, and
                    // at x = 3 by one that starts there. Without this it would be pushed once for
                    // each shared cell.
                    if (std::max(X(b.lo.x), qx0) != x || std::max(Z(b.lo.z), qz0) != z) continue;
                    // Runs the cheap layer and box checks first, so the distance is worked out
                    // only for bodies that pass them.
                    if (b.layer != kLayerTheirs || !BoxesMeet(b, lo, hi) || !q.Hits(b)) continue;
                    hits.push_back(static_cast<int>(items[j]));
                }
            }
        return KeepFirst(hits, out);
    }
};

struct Box2d {
    const Scene& scene;
    b2DynamicTree tree;
    std::vector<int> hits;
    // Points at the caller's query and is valid only while Run is on the stack.
    const Query* query = nullptr;
    explicit Box2d(const Scene& s) : scene(s) {
        for (std::size_t i = 0; i < s.bodies.size(); ++i) {
            b2AABB box;
            // The tree is two-dimensional, so it holds x and z; BoxesMeet in the callback checks
            // the height.
            box.lowerBound.Set(s.bodies[i].lo.x, s.bodies[i].lo.z);
            box.upperBound.Set(s.bodies[i].hi.x, s.bodies[i].hi.z);
            // The user data is the body's index itself cast to a pointer, so it must be cast back
            // and never dereferenced.
            tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        }
    }
    bool QueryCallback(int32 proxy) {
        int i = static_cast<int>(reinterpret_cast<std::intptr_t>(tree.GetUserData(proxy)));
        const Body& b = scene.bodies[static_cast<std::size_t>(i)];
        // Box2D enlarges the boxes it stores, so the tree also reports near misses; the body's own
        // box is tested again here.
        if (b.layer == kLayerTheirs && BoxesMeet(b, query->lo(), query->hi()) && query->Hits(b))
            hits.push_back(i);
        // Returning false would end the tree query early and lose hits.
        return true;
    }
    int Run(const Query& q, int* out) {
        hits.clear();
        // Must be set before tree.Query, which calls back into QueryCallback for each proxy it
        // finds.
        query = &q;
        b2AABB box;
        box.lowerBound.Set(q.lo().x, q.lo().z);
        box.upperBound.Set(q.hi().x, q.hi().z);
        tree.Query(this, box);
        return KeepFirst(hits, out);
    }
};

struct Bullet {
    struct Collect : btDbvt::ICollide {
        Bullet* self = nullptr;
        // Called by collideTV for each leaf whose volume meets the query's; it applies the same
        // layer, box and exact tests as the other indexes.
        void Process(const btDbvtNode* leaf) override {
            int i = static_cast<int>(reinterpret_cast<std::intptr_t>(leaf->data));
            const Body& b = self->scene.bodies[static_cast<std::size_t>(i)];
            if (b.layer == kLayerTheirs && BoxesMeet(b, self->query->lo(), self->query->hi()) &&
                self->query->Hits(b))
                self->hits.push_back(i);
        }
    };
    const Scene& scene;
    btDbvt tree;
    std::vector<int> hits;
    const Query* query = nullptr;
    explicit Bullet(const Scene& s) : scene(s) {
        for (std::size_t i = 0; i < s.bodies.size(); ++i) {
            const Body& b = s.bodies[i];
            tree.insert(
                btDbvtVolume::FromMM(btVector3(b.lo.x, b.lo.y, b.lo.z), btVector3(b.hi.x, b.hi.y, b.hi.z)),
                reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        }
        // Rebuilds the tree from all its leaves at once, so its shape does not depend on the order
        // of the inserts.
        tree.optimizeTopDown();
    }
    int Run(const Query& q, int* out) {
        hits.clear();
        query = &q;
        Collect collect;
        collect.self = this;
        glm::vec3 lo = q.lo(), hi = q.hi();
        tree.collideTV(tree.m_root,
                       btDbvtVolume::FromMM(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z)),
                       collect);
        return KeepFirst(hits, out);
    }
};

// ---- checking and timing -----------------------------------------------------------------------

struct Indexes {
    // Must stay the first member: the indexes below are built in declaration order and read the
    // finished scene through a reference they keep.
    Scene scene;
    World world{scene};
    Grid grid{scene};
    Box2d box2d{scene};
    Bullet bullet{scene};
    Indexes(Layout layout, int count) : scene(layout, count) {}

    // Empty when all agree on every probe, else the first difference.
    std::string Disagreement() {
        // Checks both query kinds, whichever one the calling benchmark goes on to time.
        for (bool capsule : {false, true})
            for (std::size_t p = 0; p < scene.probes.size(); ++p) {
                Query q = MakeQuery(capsule, scene.probes[p]);
                int expect[kFirst], got[kFirst];
                int n = world.Run(q, expect);
                auto differs = [&](const char* name, int m) -> std::string {
                    // The counts are compared first, since only the first n entries of each array
                    // have been written. An empty string means agreement.
                    if (m == n && std::equal(expect, expect + n, got)) return {};
                    return std::string(name) + " differs from the world on probe " + std::to_string(p) +
                           (capsule ? " (capsule)" : " (sphere)") + ": " + std::to_string(m) +
                           " hits against " + std::to_string(n);
                };
                if (auto d = differs("grid", grid.Run(q, got)); !d.empty()) return d;
                if (auto d = differs("b2DynamicTree", box2d.Run(q, got)); !d.empty()) return d;
                if (auto d = differs("btDbvt", bullet.Run(q, got)); !d.empty()) return d;
            }
        return {};
    }
};

void Describe(benchmark::State& state, Layout layout) {
    state.SetLabel(std::string(layout == Layout::Lane ? "lane" : "field") + ", " +
                   std::to_string(state.range(0)) + " colliders");
}

enum class Index { World, Grid, Box2d, Bullet };

// ns per query of one index, one probe per iteration.
void Overlap(benchmark::State& state, Index index, Layout layout, bool capsule) {
    // Builds all four indexes even when one is timed, because the check needs them; none of this
    // falls inside the timed loop.
    Indexes x(layout, static_cast<int>(state.range(0)));
    if (std::string d = x.Disagreement(); !d.empty()) {
        state.SkipWithError(d.c_str());
        return;
    }
    std::vector<Query> queries;
    // Made ahead of the loop so that building a query is not part of the measured time.
    for (const auto& p : x.scene.probes) queries.push_back(MakeQuery(capsule, p));
    int out[kFirst];
    auto loop = [&](auto&& run) {
        std::size_t i = 0;
        // The mask wraps the index, so iteration 1024 starts again at probe 0.
        for (auto _ : state) benchmark::DoNotOptimize(run(queries[i++ & (kProbes - 1)]));
    };
    // Chosen outside the loop, so each index gets its own loop without a switch in every
    // iteration.
    switch (index) {
        case Index::World:
            loop([&](const Query& q) { return x.world.Time(q); });
            break;
        case Index::Grid:
            loop([&](const Query& q) { return x.grid.Run(q, out); });
            break;
        case Index::Box2d:
            loop([&](const Query& q) { return x.box2d.Run(q, out); });
            break;
        case Index::Bullet:
            loop([&](const Query& q) { return x.bullet.Run(q, out); });
            break;
    }
    Describe(state, layout);
}

// The ratios the claims rest on, timed in turns within one run: the world's time per query over
// each other index's.
void Ratios(benchmark::State& state, Layout layout, bool capsule) {
    Indexes x(layout, static_cast<int>(state.range(0)));
    if (std::string d = x.Disagreement(); !d.empty()) {
        state.SkipWithError(d.c_str());
        return;
    }
    std::vector<Query> queries;
    for (const auto& p : x.scene.probes) queries.push_back(MakeQuery(capsule, p));
    // Totals in the order world, grid, b2DynamicTree, btDbvt, matching the first argument of each
    // time() call.
    double seconds[4] = {0, 0, 0, 0};
    int out[kFirst];
    // Reads the clock around a whole pass of 1024 queries, so the cost of the clock calls is
    // spread thin.
    auto time = [&](int which, auto&& run) {
        auto t0 = std::chrono::steady_clock::now();
        int sum = 0;
        for (const Query& q : queries) sum += run(q);
        benchmark::DoNotOptimize(sum);
        seconds[which] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        // All four take a turn in every iteration, so a slow change in the machine's speed falls
        // on each of them and largely cancels in the ratios.
        time(0, [&](const Query& q) { return x.world.Time(q); });
        time(1, [&](const Query& q) { return x.grid.Run(q, out); });
        time(2, [&](const Query& q) { return x.box2d.Run(q, out); });
        time(3, [&](const Query& q) { return x.bullet.Run(q, out); });
    }
    const double queriesRun = static_cast<double>(state.iterations()) * kProbes;
    state.counters["world_ns"] = seconds[0] / queriesRun * 1e9;
    // Below 1 means the world is faster: 200 ns against 400 ns gives 0.5.
    state.counters["vs_grid"] = seconds[0] / seconds[1];
    state.counters["vs_b2DynamicTree"] = seconds[0] / seconds[2];
    state.counters["vs_btDbvt"] = seconds[0] / seconds[3];
    Describe(state, layout);
}

}  // namespace

// Registers two shapes by two layouts by two counts, eight benchmarks for each index; the name is
// pasted in front of each suffix.
#define PATHRIFT_OVERLAP(name, which)                                                                    \
    BENCHMARK_CAPTURE(Overlap, name##_sphere_lane, which, Layout::Lane, false)->Arg(2000)->Arg(10000);   \
    BENCHMARK_CAPTURE(Overlap, name##_sphere_field, which, Layout::Field, false)->Arg(2000)->Arg(10000); \
    BENCHMARK_CAPTURE(Overlap, name##_capsule_lane, which, Layout::Lane, true)->Arg(2000)->Arg(10000);   \
    BENCHMARK_CAPTURE(Overlap, name##_capsule_field, which, Layout::Field, true)->Arg(2000)->Arg(10000);
PATHRIFT_OVERLAP(world, Index::World)
PATHRIFT_OVERLAP(grid, Index::Grid)
PATHRIFT_OVERLAP(b2DynamicTree, Index::Box2d)
PATHRIFT_OVERLAP(btDbvt, Index::Bullet)
BENCHMARK_CAPTURE(Ratios, sphere_lane, Layout::Lane, false)->Arg(2000)->Arg(10000);
BENCHMARK_CAPTURE(Ratios, sphere_field, Layout::Field, false)->Arg(2000)->Arg(10000);
BENCHMARK_CAPTURE(Ratios, capsule_lane, Layout::Lane, true)->Arg(2000)->Arg(10000);
BENCHMARK_CAPTURE(Ratios, capsule_field, Layout::Field, true)->Arg(2000)->Arg(10000);
