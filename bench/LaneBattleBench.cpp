#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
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

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A lane with a base on it, and the soldier both sides spawn (too tough to die).
struct LaneArmies {
    engine::Host host{engine::Host::Settings{PATHRIFT_CONTENT_DIR, {}, 0}};
    Pathrift::UnitData soldier;
    Pathrift::Lane* lane = nullptr;
    Pathrift::MilitaryBase* base = nullptr;
    std::string error;

    explicit LaneArmies(int perSide) {
        host.Scenes().CreateScene("Main");
        std::vector<engine::ContentError> errors;
        engine::ReadContext ctx("bench", errors, &host.Assets());
        engine::ReadRecord(nlohmann::json{{"unitName", "Soldier"},
                                          {"unitTemplate", "templates/units/Swordsman"},
                                          {"movementSpeed", 3},
                                          {"attackRange", 1.5},
                                          {"unitProgression", {{"baseHealth", 1000000}}}},
                           soldier, ctx);
        if (!errors.empty() || !soldier.unitTemplate) {
            error = errors.empty() ? "the soldier has no template" : errors.front().Text();
            return;
        }
        auto* laneObject = engine::CreateObject("Lane");
        laneObject->SetActive(false);
        const float length = static_cast<float>(perSide) * 3.f;
        laneObject->AddComponent<engine::Spline>()->SetPoints({{0, 0, 0}, {0, 0, length}});
        lane = laneObject->AddComponent<Pathrift::Lane>();
        laneObject->SetActive(true);
        base = engine::CreateObject("Base")->AddComponent<Pathrift::MilitaryBase>();
        base->unitContainer = &base->sceneObject();
    }

    // Both sides, spread from their ends of the lane towards the middle.
    bool Spawn(int perSide) {
        for (int i = 0; i < perSide; ++i)
            for (auto side : {Pathrift::UnitOwner::Ally, Pathrift::UnitOwner::Enemy}) {
                base->owner = side;
                base->SpawnUnit(soldier, *lane);
                // The new unit is the container's last child.
                const auto& children = base->sceneObject().transform().Children();
                auto* unit = children.size() == static_cast<std::size_t>(
                                                    2 * i + (side == Pathrift::UnitOwner::Ally ? 1 : 2))
                                 ? children.back()->sceneObject().GetComponent<Pathrift::Unit>()
                                 : nullptr;
                if (!unit) {
                    error = "a soldier was not spawned";
                    return false;
                }
                const double spread = 0.5 * i / static_cast<double>(perSide);
                unit->follower->SetPercent(side == Pathrift::UnitOwner::Ally ? spread : 1.0 - spread);
            }
        return true;
    }
};

// Where every unit of the armies stands, summed: the same battle played again ends the same.
double Fingerprint(const LaneArmies& armies) {
    double sum = 0;
    for (const auto* child : armies.base->sceneObject().transform().Children()) {
        const glm::vec3 p = child->Position();
        sum += static_cast<double>(p.x) + 3.0 * static_cast<double>(p.y) + 7.0 * static_cast<double>(p.z);
    }
    return sum;
}

// Both armies spawned and stepped until they meet; null, the state told why, when they cannot be.
std::unique_ptr<LaneArmies> Meet(benchmark::State& state, int perSide) {
    game::ResetGameState();
    auto armies = std::make_unique<LaneArmies>(perSide);
    if (!armies->error.empty() || !armies->Spawn(perSide)) {
        state.SkipWithError(armies->error.c_str());
        return nullptr;
    }
    armies->host.StepFrames(120);
    return armies;
}

// The spread of frame times: the median frame and how far the slow ones lie above it.
void ReportSpread(benchmark::State& state, std::vector<double> frames, const std::string& prefix) {
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const auto over = [&](std::size_t percent) {
        const double at = frames[std::min(frames.size() - 1, frames.size() * percent / 100)];
        return median > 0 ? at / median : 0;
    };
    state.counters[prefix + "median_ms"] = median;
    state.counters[prefix + "p90_over_median"] = over(90);
    state.counters[prefix + "p99_over_median"] = over(99);
}

// One frame of a lane where two armies of soldiers queue and fight: every unit casts its
// blocking ray each frame and scans on its evaluation frames.
void BM_LaneBattleFrame(benchmark::State& state) {
    game::RegisterGameTypes();
    const int perSide = static_cast<int>(state.range(0));
    // Each frame timed twice: by the wall clock, and by this thread's CPU clock, which leaves out
    // the time the shared machine ran something else on the core.
    std::vector<double> wall, cpu;
    wall.reserve(static_cast<std::size_t>(state.max_iterations));
    cpu.reserve(static_cast<std::size_t>(state.max_iterations));
    double fingerprint = 0;
    {
        const auto armies = Meet(state, perSide);
        if (!armies) return;
        engine::Host& host = armies->host;
        for (auto _ : state) {
            const double c0 = ThreadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            host.Step(1.f / 60.f);
            const auto t1 = std::chrono::steady_clock::now();
            cpu.push_back(ThreadCpuMs() - c0);
            wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        fingerprint = Fingerprint(*armies);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    ReportSpread(state, wall, "");
    ReportSpread(state, cpu, "cpu_");
    // The same battle twice more, untimed by the benchmark: a frame's least time over the three
    // plays is what the frame itself costs, whatever else the shared machine ran at the time.
    std::vector<double> least = wall;
    for (int replay = 0; replay < 2; ++replay) {
        const auto armies = Meet(state, perSide);
        if (!armies) return;
        for (double& frame : least) {
            const auto t0 = std::chrono::steady_clock::now();
            armies->host.Step(1.f / 60.f);
            const auto t1 = std::chrono::steady_clock::now();
            frame = std::min(frame, std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        if (Fingerprint(*armies) != fingerprint) {
            state.SkipWithError("a replay of the battle played differently");
            return;
        }
    }
    ReportSpread(state, least, "least_");
}
// A fixed number of frames per run: every repetition times the same 600 frames of the same
// battle (a run timed by duration covers a different stretch of it on a busier machine).
BENCHMARK(BM_LaneBattleFrame)->Arg(50)->Arg(200)->Arg(1000)->Iterations(600);

// Both armies spawned onto the lane and torn down with their host: each unit subscribes to the
// lane and registers its renderers, effects and animator, and leaves them all again.
void BM_LaneUnitsComeAndGo(benchmark::State& state) {
    game::RegisterGameTypes();
    const int perSide = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        game::ResetGameState();
        auto armies = std::make_unique<LaneArmies>(perSide);
        state.ResumeTiming();
        if (!armies->error.empty() || !armies->Spawn(perSide)) {
            state.SkipWithError(armies->error.c_str());
            return;
        }
        armies.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LaneUnitsComeAndGo)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
