/*
 * Plays a list of timed spawn actions from a base onto a lane, and computes the timing figures
 * stored with that list. Start ties the spawner to its base and lane; Update then advances
 * spawnTime and runs the action at spawnIndex once its spawnTime is reached. Single units are
 * spawned at once, while larger counts become a routine on the base. When the base is taken, its
 * CanSpawn turns false, which halts Update, and the event handler disables the lane.
 */
#include "game/lane/Spawner.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/kit/Rounding.h"
#include "game/lane/GameManager.h"

namespace Pathrift {

namespace {

engine::Routine Burst(engine::Ref<MilitaryBase> base, const UnitData* unit, int count,
                      engine::Ref<Lane> lane) {
    for (int i = 0; i < count; ++i) {
        // Both are looked up again after each wait, because the base or the lane may have been
        // destroyed in between. The unit data is a plain pointer and must outlive the burst.
        auto* b = base.Get();
        auto* l = lane.Get();
        if (!b || !l) co_return;
        b->SpawnUnit(*unit, *l);
        // A count of 3 spawns at 0, 0.35 and 0.7 s.
        co_await engine::WaitSeconds{SpawnerSequence::kBurstInterval};
    }
}

}  // namespace

void SpawnerAction::Execute(MilitaryBase& spawnBase, Spawner& bySpawner) {
    spawner = &bySpawner;
    Lane* lane = bySpawner.TargetLane();
    if (!spawnUnitType || !lane) return;
    if (spawnCount > 1) {
        // The routine belongs to the base, so the spawner's own clock goes on and later actions
        // can start while a burst is still running.
        spawnBase.StartRoutine(Burst(&spawnBase, spawnUnitType, spawnCount, lane));
    } else if (spawnCount == 1) {
        if (bySpawner.GetSpawnPoint().canSpawn) spawnBase.SpawnUnit(*spawnUnitType, *lane);
    }
}

void SpawnerSequence::OnSpawnActionChanged() {
    if (spawnActions.empty()) return;
    float sum = 0.f;
    // 64-bit: a designer's huge count or price must give a huge figure, not a wrapped one.
    std::int64_t energy = targetEnergy;
    std::int64_t count = 0;
    for (auto& action : spawnActions) {
        sum += action.spawnDelay;
        // Delays of 2, 3 and 5 give spawn times of 2, 5 and 10, and a total duration of 10.
        action.spawnTime = sum;
        const std::int64_t regained =
            TARVENGameKit::RoundToInt(action.spawnDelay * GameManager::ENERGY_PER_SECOND_ENEMY);
        const std::int64_t price = action.spawnUnitType ? action.spawnUnitType->price : 0;
        // The cap applies before the price is paid. With a cap of 50, 20 left and 40 regained, the
        // energy is 50, and two units at 10 leave 30. A negative result means the script spends
        // more than the estimate allows.
        energy = std::min<std::int64_t>(targetEnergy, energy + regained) - price * action.spawnCount;
        action.remainingEnergy = static_cast<float>(energy);
        count += action.spawnCount;
    }
    totalDuration = sum;
    totalSpawnCount = static_cast<float>(count);
}

bool Spawner::IsSpawning() const {
    auto* base = militaryBase.Get();
    return base && base->CanSpawn();
}

Spawner::SpawnPlacement Spawner::GetSpawnPoint() const {
    SpawnPlacement placement;
    // Without a spawn point the position stays at the origin and the orientation null.
    if (auto* point = spawnPoint.Get()) {
        placement.position = point->GetRandomSpawnPosition();
        placement.orientation = &point->sceneObject();
    }
    placement.canSpawn = IsSpawning();
    return placement;
}

std::vector<const UnitData*> Spawner::GetunitData() const {
    std::vector<const UnitData*> units;
    // One entry per action in script order, so repeated types appear repeatedly and an unset type
    // gives a null entry.
    for (const auto& action : spawnSequence.spawnActions) units.push_back(action.spawnUnitType);
    return units;
}

void Spawner::StartSpawn() {
    spawnTime = 0.f;
    spawnIndex = 0;
}

void Spawner::Start() {
    if (auto* base = militaryBase.Get()) baseTaken_ = base->OnTaken.Add(this, &Spawner::MilitaryBase_OnTaken);
    if (auto* lane = targetLane.Get())
        lane->SetBase(militaryBase.Get());
    else
        engine::Log::Warning(
            fmt::format("Spawner '{}' has no targetLane: it sends nothing", sceneObject().Name()));
    if (!militaryBase)
        engine::Log::Warning(
            fmt::format("Spawner '{}' has no militaryBase: it sends nothing", sceneObject().Name()));
    if (spawnSequence.spawnActions.empty())
        engine::Log::Warning(
            fmt::format("Spawner '{}' has no spawn actions: it sends nothing", sceneObject().Name()));
}

void Spawner::OnDestroy() {
    baseTaken_.Disconnect();
}

void Spawner::MilitaryBase_OnTaken() {
    if (auto* lane = targetLane.Get()) lane->Disable();
}

void Spawner::Update() {
    auto* base = militaryBase.Get();
    auto* lane = targetLane.Get();
    if (!base || !base->CanSpawn() || !lane) return;
    auto& actions = spawnSequence.spawnActions;
    if (actions.empty()) return;
    // Checked before the clock advances, so a blocked lane delays the script instead of letting
    // overdue actions pile up.
    if (lane->IsSpawnObstructedByOpponents(UnitOwner::Enemy, 4.f)) return;
    spawnTime += engine::Time::DeltaTime();
    // Brings the index back into range if it was set from outside or the list became shorter.
    if (spawnIndex < 0 || static_cast<std::size_t>(spawnIndex) >= actions.size()) spawnIndex = 0;
    currentAction_ = &actions[static_cast<std::size_t>(spawnIndex)];
    // At most one action runs per Update; two actions with the same time run on successive
    // updates.
    if (spawnTime < currentAction_->spawnTime) return;
    currentAction_->Execute(*base, *this);
    onExecuteSequence.Raise(*currentAction_, spawnIndex);
    ++spawnIndex;
    if (static_cast<std::size_t>(spawnIndex) >= actions.size()) {
        spawnIndex = 0;
        // The negative start makes the pause: with a loopDelay of 5, a first action at 2 s comes 7
        // s after the last one.
        spawnTime = -spawnSequence.loopDelay;
    }
}

}  // namespace Pathrift
