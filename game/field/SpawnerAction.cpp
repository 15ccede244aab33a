/*
 * Carries out one scripted spawn at the place its spawner reports. Execute handles a single unit
 * at once and hands a larger count to SmoothDraw, a coroutine run by the base that lays the units
 * out over several frames. Both go through SpawnOne, which turns a missing pool into a false
 * result.
 */
#include "game/field/SpawnerAction.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/field/MilitaryBase.h"
#include "game/field/Spawner.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora::Leveldesign {

namespace {

constexpr float kDrawSpeed = 12.f;  // world units per second

// A missing pool is a setup error of the level: logged (by the factory), and the spawn skipped.
bool SpawnOne(const Units::UnitData& type, const glm::vec3& at, const glm::quat& rotation) {
    try {
        Units::UnitFactory::Spawn(type.unitName, at, rotation, UnitOwner::Enemy);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

}  // namespace

void SpawnerAction::Execute(MilitaryBase& spawnBase, Spawner& by) {
    spawner = &by;
    // Recorded before the type check, so the last spawner and count are set even when nothing
    // spawns.
    spawnCountFactor = spawnCount;
    if (!spawnUnitType) {
        engine::Log::Error("A spawner action of '" + by.sceneObject().Name() + "' has no spawnUnitType");
        return;
    }
    if (spawnCount > 1) {
        // The routine is static and gets its values as arguments, so it does not depend on this
        // action staying in place in its list. A count of zero or less reaches neither branch.
        spawnBase.StartRoutine(SmoothDraw(engine::Ref<Spawner>(&by), spawnUnitType, spawnCountFactor));
    } else if (spawnCount == 1) {
        const auto place = by.GetSpawnPoint();
        if (place.ok) SpawnOne(*spawnUnitType, place.position, place.Rotation());
    }
}

engine::Routine SpawnerAction::SmoothDraw(engine::Ref<Spawner> by, const Units::UnitData* type, int count) {
    Spawner* s = by.Get();
    if (!s) co_return;
    // The place is read once: an owner change or attack during the draw neither moves nor stops
    // the column, and the spawner is not used after the first wait.
    const auto place = s->GetSpawnPoint();
    if (!place.ok) co_return;
    const float spacing = type->drawBlockRange;
    if (spacing <= 0.f) {
        // No spacing: the column would never move; the units stand on the spawn point, one a frame.
        for (int i = 0; i < count; ++i) {
            if (!SpawnOne(*type, place.position, place.Rotation())) co_return;
            if (i + 1 < count) co_await engine::NextFrame{};
        }
        co_return;
    }
    // The column is centred on the point: 4 units with a spacing of 2 give a half of 3, so it runs
    // from 3 on the right to 3 on the left.
    const float half = spacing * static_cast<float>(count - 1) * 0.5f;
    const glm::vec3 right = place.Right();
    const glm::vec3 start = place.position + right * half;
    const glm::vec3 end = place.position - right * half;
    const glm::vec3 span = end - start;
    const glm::vec3 dir = glm::length(span) <= 0.00001f ? glm::vec3(0.f) : glm::normalize(span);
    glm::vec3 current = start;
    glm::vec3 last = start;
    float travelled = 0.f;
    int spawned = 0;
    while (spawned < count) {
        current += dir * kDrawSpeed * engine::Time::DeltaTime();
        travelled += glm::distance(last, current);
        // With a spacing of 2 the units appear once the distance passes 0, 2, 4 and 6, at most one
        // a frame. Each stands where the draw has got to, so gaps vary by up to a frame's step.
        // While delta time is zero the column waits.
        if (travelled > spacing * static_cast<float>(spawned)) {
            ++spawned;
            if (!SpawnOne(*type, current, place.Rotation())) co_return;
        }
        last = current;
        co_await engine::NextFrame{};
    }
}

}  // namespace Skirmora::Leveldesign
