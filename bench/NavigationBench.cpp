/*
 * Times two engine queries on small fixed scenes: a path search across a field of obstacles, and
 * the evaluation of a spline at a moving parameter. Each benchmark makes its Host before it
 * creates objects, finishes its setup ahead of the timed loop, and passes its results to
 * DoNotOptimize so that the work is not dropped.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/spline/Spline.h"

namespace {

// A 60 x 60 field with a staggered grid of rocks and walls, crossed corner to corner.
void BM_NavSurfaceFindPath(benchmark::State& state) {
    engine::Host host;
    auto* ground = engine::CreateObject("Ground")->AddComponent<engine::NavSurface>();
    ground->size = {60.f, 60.f};
    ground->cellSize = 0.5f;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            auto* o = engine::CreateObject("Obstacle")->AddComponent<engine::NavObstacle>();
            // Odd rows shift by half the 10-unit spacing: i = 0 gives x = -25 for j = 0 and x =
            // -20 for j = 1.
            o->transform().SetPosition({-25.f + 10.f * i + (j % 2) * 5.f, 0.f, -25.f + 10.f * j});
            o->shape = (i + j) % 2 ? engine::NavObstacleShape::Circle : engine::NavObstacleShape::Box;
            o->radius = 2.f;
            o->size = {6.f, 1.f, 1.5f};
        }
    ground->FindPath({-29, 0, -29}, {29, 0, 29}, 0.5f);  // builds the grid
    for (auto _ : state) {
        auto path = ground->FindPath({-29, 0, -29}, {29, 0, 29}, 0.5f);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_NavSurfaceFindPath);

void BM_SplineEvaluate(benchmark::State& state) {
    engine::Host host;
    auto* spline = engine::CreateObject("Lane")->AddComponent<engine::Spline>();
    spline->SetPoints({{0, 0, 0}, {10, 0, 5}, {20, 0, -5}, {30, 0, 5}, {40, 0, 0}, {50, 0, 10}});
    double p = 0.0;
    for (auto _ : state) {
        p += 0.001;
        if (p > 1.0) p = 0.0;
        benchmark::DoNotOptimize(spline->Evaluate(p));
    }
}
BENCHMARK(BM_SplineEvaluate);

}  // namespace
