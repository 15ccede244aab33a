/*
 * Forwards pool requests to the unit factory's static functions, and prepares a level by recalling
 * units, filtering its kinds, then creating pools.
 */
#include "game/field/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora {

void PoolManager::AddPool(const std::vector<const Units::UnitData*>& data) {
    for (const auto* kind : data)
        if (kind) Units::UnitFactory::AddPool(*kind);
}

void PoolManager::AddPool(const Units::UnitData& data) {
    Units::UnitFactory::AddPool(data);
}

void PoolManager::DespawnAll() {
    Units::UnitFactory::ResetPools();
}

void PoolManager::InitializeLevel(const std::vector<const Units::UnitData*>& levelUnits) {
    // The recall comes before AddPool, since remaking a kind's pool destroys its units in play.
    DespawnAll();
    std::vector<const Units::UnitData*> kinds;
    // Kinds are compared by pointer, not by name: A, null, B, A leaves A, B.
    for (const auto* kind : levelUnits)
        if (kind && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    // A level that names no unit kind has nothing to prepare: its spawners would find no pool.
    if (kinds.empty()) engine::Log::Error("REMEMBER TO REDO POOL INITIALIZATION");
    for (const auto* kind : kinds) engine::Log::Info(kind->unitName);
    AddPool(kinds);
}

}  // namespace Skirmora
