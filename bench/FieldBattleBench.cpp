/*
 * Times single frames of a large field battle on a fixed fixture. The setup reads two unit kinds
 * from JSON, gives each a save entry and a pool, spawns both armies in facing grids and steps the
 * host untimed until they are fighting. The timed loop then records every frame separately, and
 * the counters afterwards tell how busy the field was and how the frame times spread. The order
 * matters: game types are registered before records are read, and pools exist before units are
 * spawned from them.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavSurface.h"
#include "game/GameRegistration.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"
#include "game/units/field/UnitFactory.h"
#include "game/units/field/UnitProjectile.h"
#include "game/units/field/UnitStates.h"

namespace {

// The mask names the layer of the other army: the allies are given 11 and the enemies 10, so the
// two calls below must stay crossed.
nlohmann::json Side(const char* owner, int enemyLayer) {
    return {{"type", "Skirmora.Units.UnitSettings"},
            {"unitOwner", owner},
            {"sightRange", 10},
            {"oppositeSideLayerMask", {enemyLayer}},
            {"turnSpeed", 8},
            {"maxAttackAngle", 40},
            {"progressionData", {{"type", "Skirmora.Units.ProgressionData"}, {"statGrowth", 1}}}};
}

// One frame of an open field where two armies (n units each, half melee, half archers) have met:
// navigation agents walking to their targets, target choice with committed damage on evaluation
// frames, melee hits and projectiles in flight. Units are too tough to die, so the crowd stays.
// Reports the median and 99th percentile frame time.
void BM_FieldBattleFrame(benchmark::State& state) {
    game::RegisterGameTypes();
    game::ResetGameState();
    // The units' data outlives the host, whose teardown still reads it.
    std::vector<Skirmora::Units::UnitData> kinds(2);
    engine::Host host(engine::Host::Settings{std::string(PATHRIFT_TEST_FIXTURES) + "/content", {}, 0});
    host.Scenes().CreateScene("Main");
    // A fixed seed, set before anything spawns, starts the random sequence at the same point in
    // each run.
    engine::Random::InitState(54);
    auto* managers = engine::CreateObject("Managers");
    managers->AddComponent<Skirmora::GameManager>();
    auto* ground = engine::CreateObject("Ground")->AddComponent<engine::NavSurface>();
    ground->size = {240.f, 120.f};
    ground->cellSize = 1.f;

    std::vector<engine::ContentError> errors;
    // The context keeps adding to `errors`, so one check after both records covers the two of
    // them.
    engine::ReadContext ctx("bench", errors, &host.Assets());
    // Shared by both kinds, which copy it and then set their own name and range. Health of
    // 100000000 against a base damage of 3 is what keeps the crowd alive.
    const nlohmann::json common = {{"unitTemplate", "templates/field/Trooper"},
                                   {"movementSpeed", 3},
                                   {"allyUnitSettings", Side("Ally", 11)},
                                   {"enemyUnitSettings", Side("Enemy", 10)},
                                   {"allyUnitProgression", {{"baseHealth", 100000000}, {"baseDamage", 3}}},
                                   {"enemyUnitProgression", {{"baseHealth", 100000000}, {"baseDamage", 3}}}};
    nlohmann::json melee = common;
    melee["unitName"] = "Melee";
    melee["attackRange"] = 1.5;
    nlohmann::json archer = common;
    archer["unitName"] = "Archer";
    archer["attackRange"] = 6;
    archer["isRangedAttacker"] = true;
    archer["projectileTemplate"] = "templates/field/Shot";
    engine::ReadRecord(melee, kinds[0], ctx);
    engine::ReadRecord(archer, kinds[1], ctx);
    if (!errors.empty()) {
        state.SkipWithError(errors.front().message.c_str());
        return;
    }
    // Spawning goes by unit name, so the pool has to be added first. Indexing the save map creates
    // the entry when it is absent. `kinds` got its full size at the start and must not grow from
    // here on, as that would move the data the units use.
    for (auto& k : kinds) {
        Skirmora::SaveManager::currentSave.unitSaveDatas[k.unitName].unitName = k.unitName;
        Skirmora::Units::UnitFactory::AddPool(k);
    }
    const int perSide = static_cast<int>(state.range(0)) / 2;
    const int columns = 50;
    for (int i = 0; i < perSide; ++i)
        for (auto side : {Skirmora::UnitOwner::Ally, Skirmora::UnitOwner::Enemy}) {
            // Fifty columns 2 apart, rows 1.5 apart going back from the front line. With 1000 a
            // side, unit 0 stands at x -50 in the front row and unit 999 at x 48 in row 19, so z
            // is -32.5 for an ally and 32.5 for an enemy. Even numbers are melee and odd ones
            // archers; as the column count is even, each column holds a single kind.
            const float x = -50.f + 2.f * static_cast<float>(i % columns);
            const float row = 1.5f * static_cast<float>(i / columns);
            const float z = side == Skirmora::UnitOwner::Ally ? -4.f - row : 4.f + row;
            const glm::quat facing =
                glm::angleAxis(side == Skirmora::UnitOwner::Ally ? 0.f : 3.14159f, glm::vec3(0, 1, 0));
            Skirmora::Units::UnitFactory::Spawn(kinds[static_cast<std::size_t>(i % 2)].unitName, {x, 0, z},
                                                facing, side);
        }
    host.StepFrames(240);  // the armies meet
    std::vector<double> frames;
    for (auto _ : state) {
        // Each frame is clocked by itself because the benchmark's own total yields only an
        // average, not percentiles. The end time is read before push_back runs, so growing the
        // vector stays out of the recorded frame.
        const auto t0 = std::chrono::steady_clock::now();
        host.Step(1.f / 60.f);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // What the frame holds: units in their attack state and shots in flight.
    int attacking = 0;
    // Counted once, after the last timed frame, so the figure describes the end of the run. The
    // checks skip pooled objects without a unit and units that have no current state.
    for (auto& k : kinds)
        for (auto* o : Skirmora::Units::UnitFactory::FindPool(k.unitName)->OutOfPool())
            if (auto* u = o->GetComponent<Skirmora::Units::Unit>();
                u && u->stateMachine->CurrentState() &&
                u->stateMachine->CurrentState()->StateName() ==
                    Skirmora::Units::StateMachine::StateName::Attacking)
                ++attacking;
    state.counters["attacking"] = attacking;
    int shots = 0;
    // The comparison adds 1 for each root object that carries a projectile; children are not
    // searched.
    for (auto* root : host.Scenes().ActiveScene()->Roots())
        shots += root->GetComponent<Skirmora::Units::UnitProjectile>() != nullptr;
    state.counters["shots"] = shots;
    std::sort(frames.begin(), frames.end());
    // Without frames there is nothing to index. With the 300 sorted frames of a full run the
    // median is entry 150 and the 99th percentile entry 297, so two slower frames lie above it.
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    // An item is one unit in one frame: 300 frames of 2000 units make 600000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The argument counts both armies together, 1000 a side. The fixed iteration count makes each run
// time the same number of frames after the meeting, however fast the machine is.
BENCHMARK(BM_FieldBattleFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
