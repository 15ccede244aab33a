/*
 * Keeps one pool per unit name in a static map and runs the hand-out of units from it. A pool must
 * be created before its name is spawned, since a spawn for an unknown name throws, whereas giving
 * back to an unknown name does nothing. A spawn that fails after an instance was taken returns
 * that instance to its pool.
 */
#include "game/units/field/UnitFactory.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/units/field/Unit.h"

namespace Skirmora::Units {

void UnitFactory::AddPools(const std::vector<const UnitData*>& unitData) {
    for (const UnitData* kind : unitData) {
        if (!kind) continue;
        engine::Log::Info("adding " + kind->unitName + " to pools");
        // A kind listed twice still ends with one pool, as the second creation disposes the first.
        CreatePool(*kind, startUnitPerPool);
    }
}

void UnitFactory::AddPool(const UnitData& unitData) {
    CreatePool(unitData, startUnitPerPool);
}

void UnitFactory::CreatePool(const UnitData& unitData, int count) {
    if (auto it = pools.find(unitData.unitName); it != pools.end()) {
        it->second->Dispose();
        pools.erase(it);
    }
    auto pool = std::make_unique<UnitPool>(unitData, count);
    // The pointer is taken before the move empties the unique_ptr; Init then runs with the pool
    // already registered under its name.
    auto* raw = pool.get();
    pools.emplace(unitData.unitName, std::move(pool));
    raw->Init();
}

void UnitFactory::ResetPools() {
    for (auto& [name, pool] : pools) pool->Reset();
}

void UnitFactory::ClearPools() {
    pools.clear();
}

UnitPool* UnitFactory::FindPool(const std::string& unitName) {
    auto it = pools.find(unitName);
    return it == pools.end() ? nullptr : it->second.get();
}

engine::SceneObject* UnitFactory::Get(const std::string& unitName) {
    auto* pool = FindPool(unitName);
    if (!pool) {
        const std::string message = "UnitFactory: no pool for the unit '" + unitName + "'";
        engine::Log::Error(message);
        throw std::out_of_range(message);
    }
    return pool->Get();
}

Unit* UnitFactory::Spawn(const std::string& unitName, const glm::vec3& spawnPos, const glm::quat& rotation,
                         UnitOwner owner) {
    auto* obj = Get(unitName);
    if (!obj) return nullptr;
    auto* unit = obj->GetComponentInChildren<Unit>(true);
    if (!unit) {
        Add(unitName, obj);
        return nullptr;
    }
    // The unit may sit on a child of the pooled object, so the root is placed first and the body
    // after it.
    obj->transform().SetPosition(spawnPos);
    auto& body = unit->GetBody();
    body.SetPosition(spawnPos);
    body.SetRotation(rotation);
    if (!unit->Spawn(owner)) {
        Add(unitName, obj);
        return nullptr;
    }
    unit->SetEnabled(true);
    // Activation comes last, so the unit wakes with its place, side and settings already set.
    obj->SetActive(true);
    return unit;
}

void UnitFactory::Add(const std::string& unitName, engine::SceneObject* instance) {
    if (auto* pool = FindPool(unitName)) pool->Add(instance);
}

}  // namespace Skirmora::Units
