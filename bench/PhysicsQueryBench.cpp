// Cost of the physics queries among many colliders, with the grid index and with a plain scan
// of every collider.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kField = 200.f;  // colliders spread over a 200 x 200 field

// Owns the host whose world the benchmarks reach through PhysicsWorld::Current(), so it must
// outlive their loops.
struct Crowd {
    std::unique_ptr<engine::Host> host;
    std::vector<glm::vec3> probes;
    std::vector<engine::Transform*> transforms;

    Crowd(int count, bool indexed) {
        host = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, {}, 1});
        // The same seed for each Crowd puts the indexed and scan runs on the same field with the
        // same probes.
        engine::Random::InitState(3);
        for (int i = 0; i < count; ++i) {
            auto* o = engine::CreateObject("c");
            transforms.push_back(&o->transform());
            // Even colliders are capsules on layer 10, which Raycast asks for; odd ones are
            // spheres on layer 11, which OverlapSphere asks for.
            o->SetLayer(10 + i % 2);
            o->transform().SetPosition(
                {engine::Random::Range(0.f, kField), 0, engine::Random::Range(0.f, kField)});
            if (i % 2)
                o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
            else
                o->AddComponent<engine::CapsuleCollider>();
        }
        // The count must match the & 1023 in the query loops, which wraps the probe index.
        for (int i = 0; i < 1024; ++i)
            probes.push_back({engine::Random::Range(0.f, kField), 0, engine::Random::Range(0.f, kField)});
        auto& world = engine::PhysicsWorld::Current();
        world.SyncTransforms();
        world.SetIndexEnabled(indexed);
    }
};

void OverlapSphere(benchmark::State& state, bool indexed) {
    Crowd crowd(static_cast<int>(state.range(0)), indexed);
    auto& world = engine::PhysicsWorld::Current();
    engine::Collider* buffer[10];
    std::size_t i = 0;
    for (auto _ : state) {
        int n = world.OverlapSphere(crowd.probes[i++ & 1023], 4.f, buffer, 10, engine::LayerMask::Of(11));
        benchmark::DoNotOptimize(n);
    }
}

void Raycast(benchmark::State& state, bool indexed) {
    Crowd crowd(static_cast<int>(state.range(0)), indexed);
    auto& world = engine::PhysicsWorld::Current();
    std::size_t i = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        // Lifts the start half a unit off the plane of the collider positions; the ray then runs
        // along +z for at most 10 units.
        glm::vec3 from = crowd.probes[i++ & 1023] + glm::vec3(0, 0.5f, 0);
        bool got = world.Raycast({from, {0, 0, 1}}, hit, 10.f, engine::LayerMask::Of(10));
        benchmark::DoNotOptimize(got);
    }
}

// The once-a-frame refresh of every collider's shape and cells.
void SyncTransforms(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), true);
    auto& world = engine::PhysicsWorld::Current();
    // Nothing moves between calls, so this is the cost of a refresh over colliders at rest.
    for (auto _ : state) world.SyncTransforms();
    // Counts colliders as items, so the reported rate is per collider and can be compared across
    // crowd sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same refresh when every collider moved since the last one: the moves alone are timed in
// MoveOnly, so the index's share per moving collider is the difference over the count.
void SyncTransformsMoving(benchmark::State& state, bool sync) {
    Crowd crowd(static_cast<int>(state.range(0)), true);
    auto& world = engine::PhysicsWorld::Current();
    const std::vector<engine::Transform*>& moving = crowd.transforms;
    float step = 0.01f;
    for (auto _ : state) {
        // Flips the sign each time, so the colliders step 0.01 back and forth: every one moves in
        // each iteration, yet the crowd does not drift away from its layout.
        step = -step;
        for (auto* t : moving) t->SetLocalPosition(t->LocalPosition() + glm::vec3(step, 0, 0));
        // With sync false the loop times the moves alone, the part to subtract.
        if (sync) world.SyncTransforms();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Keep these counts equal to those of MoveOnly, since the two are subtracted at the same crowd
// size.
BENCHMARK_CAPTURE(SyncTransformsMoving, sync, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(SyncTransformsMoving, MoveOnly, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(OverlapSphere, indexed, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(OverlapSphere, scan, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(Raycast, indexed, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(Raycast, scan, false)->Arg(1000)->Arg(10000);
BENCHMARK(SyncTransforms)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
