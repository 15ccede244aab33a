/*
 * Runs a looping list of timed actions against a military base. StartSpawn rewinds the clock and
 * the index, Update advances them and executes the action that is due, and that action calls back
 * into GetSpawnPoint to learn where, and whether, it may place units.
 */
#include "game/field/Spawner.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/field/MilitaryBase.h"

namespace Skirmora::Leveldesign {

void Spawner::Describe(engine::Fields<Spawner>& f) {
    f.Add("militaryBase", &Spawner::militaryBase)
        .Add("spawnSequence", &Spawner::spawnSequence)
        .Add("spawnPoint", &Spawner::spawnPoint)
        .Add("spawnPointAttacked", &Spawner::spawnPointAttacked);
}

glm::quat Spawner::Place::Rotation() const {
    auto* o = orientation.Get();
    // Without an orientation the rotation is the identity and Right is the world x axis, which
    // agree with each other.
    return o ? o->transform().Rotation() : glm::quat(1, 0, 0, 0);
}

glm::vec3 Spawner::Place::Right() const {
    auto* o = orientation.Get();
    return o ? o->transform().Right() : glm::vec3(1, 0, 0);
}

void Spawner::StartSpawn() {
    if (spawnSequence.spawnActions.empty()) {
        engine::Log::Error("Spawner '" + sceneObject().Name() + "' has no spawn actions; it does not start");
        return;
    }
    spawnTime = 0.f;
    spawnIndex = 0;
    isSpawning_ = true;
}

Spawner::Place Spawner::GetSpawnPoint() const {
    Place place;
    auto* base = militaryBase.Get();
    SpawnPoint* point = base && base->IsCurrentlyAttacked() ? spawnPointAttacked.Get() : spawnPoint.Get();
    // A base under attack with no spawnPointAttacked set falls back to the usual point.
    if (!point) point = spawnPoint.Get();
    if (!point) {
        engine::Log::Error("Spawner '" + sceneObject().Name() + "' has no spawn point");
        return place;
    }
    place.position = point->GetRandomSpawnPosition();
    place.orientation = &point->sceneObject();
    // Position and orientation are filled in even when ok is false, so callers must test ok before
    // spawning.
    place.ok = base && base->owner == UnitOwner::Enemy;
    return place;
}

std::vector<const Units::UnitData*> Spawner::GetunitData() const {
    std::vector<const Units::UnitData*> out;
    // One entry per action, in order; an action without a unit type adds a null, which callers
    // must expect.
    for (const auto& action : spawnSequence.spawnActions) out.push_back(action.spawnUnitType);
    return out;
}

void Spawner::Update() {
    if (!isSpawning_) return;
    auto& actions = spawnSequence.spawnActions;
    auto* base = militaryBase.Get();
    if (actions.empty() || !base) return;
    // The base's owner is not tested here: the script keeps advancing while another side holds the
    // base, and its actions then place nothing because ok is false.
    spawnTime += engine::Time::DeltaTime();
    // The list is public and may have shrunk since the last frame.
    if (spawnIndex >= static_cast<int>(actions.size())) spawnIndex = 0;
    SpawnerAction& currentAction = actions[static_cast<std::size_t>(spawnIndex)];
    // Times count from the start of the pass, not from the previous action. Two actions both due
    // at 2 seconds run in consecutive frames.
    if (spawnTime < currentAction.spawnTime) return;
    currentAction.Execute(*base, *this);
    onExecuteSequence.Raise(currentAction, spawnIndex);
    if (++spawnIndex >= static_cast<int>(actions.size())) {
        // The next pass starts from zero, so the first action's time is also the pause between
        // passes.
        spawnTime = 0.f;
        spawnIndex = 0;
    }
}

}  // namespace Skirmora::Leveldesign
