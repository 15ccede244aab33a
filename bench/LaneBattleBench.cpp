#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/ReadContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/GameRegistration.h"
#include "game/lane/Lane.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/Unit.h"

namespace {

// One frame of a lane where two armies of soldiers (too tough to die) queue and fight: every unit
// casts its blocking ray each frame and scans on its evaluation frames.
void BM_LaneBattleFrame(benchmark::State& state) {
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Host host(engine::Host::Settings{PATHRIFT_CONTENT_DIR, {}, 0});
    host.Scenes().CreateScene("Main");
    Pathrift::UnitData soldier;
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("bench", errors, &host.Assets());
    engine::ReadRecord(nlohmann::json{{"unitName", "Soldier"},
                                      {"unitTemplate", "templates/units/Swordsman"},
                                      {"movementSpeed", 3},
                                      {"attackRange", 1.5},
                                      {"unitProgression", {{"baseHealth", 1000000}}}},
                       soldier, ctx);
    if (!errors.empty() || !soldier.unitTemplate) {
        const std::string why = errors.empty() ? "the soldier has no template" : errors.front().Text();
        state.SkipWithError(why.c_str());
        return;
    }
    auto* laneObject = engine::CreateObject("Lane");
    laneObject->SetActive(false);
    const float length = static_cast<float>(state.range(0)) * 3.f;
    laneObject->AddComponent<engine::Spline>()->SetPoints({{0, 0, 0}, {0, 0, length}});
    auto* lane = laneObject->AddComponent<Pathrift::Lane>();
    laneObject->SetActive(true);
    auto* base = engine::CreateObject("Base")->AddComponent<Pathrift::MilitaryBase>();
    base->unitContainer = &base->sceneObject();
    for (int i = 0; i < state.range(0); ++i)
        for (auto side : {Pathrift::UnitOwner::Ally, Pathrift::UnitOwner::Enemy}) {
            base->owner = side;
            base->SpawnUnit(soldier, *lane);
            // The new unit is the container's last child.
            const auto& children = base->sceneObject().transform().Children();
            auto* unit = children.size() ==
                                 static_cast<std::size_t>(2 * i + (side == Pathrift::UnitOwner::Ally ? 1 : 2))
                             ? children.back()->sceneObject().GetComponent<Pathrift::Unit>()
                             : nullptr;
            if (!unit) {
                state.SkipWithError("a soldier was not spawned");
                return;
            }
            const double spread = 0.5 * i / static_cast<double>(state.range(0));
            unit->follower->SetPercent(side == Pathrift::UnitOwner::Ally ? spread : 1.0 - spread);
        }
    host.StepFrames(120);  // the armies meet
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        host.Step(1.f / 60.f);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    // The spread of frame times: the median frame and how far the slowest hundredth lies above it.
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_over_median"] = median > 0 ? p99 / median : 0;
}
BENCHMARK(BM_LaneBattleFrame)->Arg(50)->Arg(200)->Arg(1000);

}  // namespace
