/*
 * Spawns rows of enemies on a timer armed by the game's start event. Start subscribes, the handler
 * makes sure a pool exists and sets the timer, and Update then counts frame time and calls
 * SpawnRow whenever a period is full.
 */
#include "game/field/SimpleEnemySpawn.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora::Leveldesign {

void SimpleEnemySpawn::Describe(engine::Fields<SimpleEnemySpawn>& f) {
    f.Add("militaryBase", &SimpleEnemySpawn::militaryBase)
        .Add("firstSpawnTime", &SimpleEnemySpawn::firstSpawnTime)
        .Add("spawnCount", &SimpleEnemySpawn::spawnCount)
        .Add("spawnFrequency", &SimpleEnemySpawn::spawnFrequency)
        .Add("spawnOffset", &SimpleEnemySpawn::spawnOffset)
        .Add("enemyUnitData", &SimpleEnemySpawn::enemyUnitData)
        .Add("spawnTransform", &SimpleEnemySpawn::spawnTransform);
}

void SimpleEnemySpawn::Start() {
    GameManager::OnGameStart.Add(this, &SimpleEnemySpawn::GameManager_OnGameStart);
}

void SimpleEnemySpawn::OnDestroy() {
    // Needed for a component destroyed before the game starts, whose handler would otherwise stay
    // in the static event.
    GameManager::OnGameStart.Remove(this, &SimpleEnemySpawn::GameManager_OnGameStart);
}

void SimpleEnemySpawn::GameManager_OnGameStart() {
    // A pool already made for the kind is kept: making it again would destroy its units in play.
    if (enemyUnitData) {
        if (!Units::UnitFactory::FindPool(enemyUnitData->unitName))
            Units::UnitFactory::AddPool(*enemyUnitData);
    } else
        engine::Log::Error("SimpleEnemySpawn '" + sceneObject().Name() + "' has no enemyUnitData");
    GameManager::OnGameStart.Remove(this, &SimpleEnemySpawn::GameManager_OnGameStart);
    _started = true;
    // The timer starts partly filled: with a frequency of 5 and a first time of 2.5 it begins at
    // 2.5, so the first row comes 2.5 seconds later. A first time above the frequency is clamped,
    // giving one full period.
    _spawnDelta = std::max(0.f, spawnFrequency - firstSpawnTime);
}

void SimpleEnemySpawn::Update() {
    auto* base = militaryBase.Get();
    if (!_started || !base || base->owner != UnitOwner::Enemy) return;
    _spawnDelta += engine::Time::DeltaTime();
    // A frequency of zero or less spawns nothing, and the test keeps a zero divisor out of fmod
    // below.
    if (spawnFrequency <= 0.f || _spawnDelta < spawnFrequency) return;
    // The overshoot carries over, so rows do not drift: 5.2 becomes 0.2. A long frame still gives
    // one row, as 11 becomes 1.
    _spawnDelta = std::fmod(_spawnDelta, spawnFrequency);
    SpawnRow();
}

void SimpleEnemySpawn::SpawnRow() {
    auto* anchor = spawnTransform.Get();
    if (!enemyUnitData || !anchor) return;
    const auto& t = anchor->transform();
    for (int i = 0; i < spawnCount; ++i) {
        // With 5 units and an offset of 0.5 the row runs from -1.25 to 0.75 along the anchor's
        // right.
        const float offset = spawnOffset * (static_cast<float>(i) - static_cast<float>(spawnCount) / 2.f);
        try {
            Units::UnitFactory::Spawn(enemyUnitData->unitName, t.Position() + t.Right() * offset,
                                      t.Rotation(), UnitOwner::Enemy);
        } catch (const std::out_of_range&) {
            // The other units of the row share the same pool name, so the row ends here.
            return;  // logged by the factory
        }
    }
}

}  // namespace Skirmora::Leveldesign
