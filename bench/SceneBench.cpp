#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

// Destroying many root objects of one scene at the end of a frame, oldest first (the order a
// wave of units made together usually dies in). Each root has a child, as most units do.
static void BM_DestroyRoots(benchmark::State& state) {
    engine::Host host;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> roots;
    roots.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* o = engine::CreateObject("unit");
            engine::CreateObject("body", o);
            roots.push_back(o);
        }
        state.ResumeTiming();
        for (engine::SceneObject* o : roots) engine::Destroy(o);
        host.Step(1.f / 60.f);
    }
    if (!host.Scenes().ActiveScene()->Roots().empty()) state.SkipWithError("roots left over");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
