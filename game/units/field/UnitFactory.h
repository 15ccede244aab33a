#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/units/field/UnitPool.h"

namespace Skirmora::Units {

class Unit;

// The one place where field units are made and given back: one pool per unit name, for the
// whole run.
class UnitFactory {
public:
    UnitFactory() = delete;

    static constexpr int startUnitPerPool = 20;

    // Logs "adding <name> to pools" for each kind, then makes its pool.
    static void AddPools(const std::vector<const UnitData*>& unitData);
    static void AddPool(const UnitData& unitData);
    // Every handed-out unit is recalled to its pool.
    static void ResetPools();
    // Forgets every pool without destroying its objects.
    static void ClearPools();

    // A unit of that name from its pool, placed, spawned for owner and activated. A name without
    // a pool is an error that is logged and thrown (std::out_of_range); a unit whose spawn is
    // refused (broken data) goes back to its pool and nullptr is returned.
    static Unit* Spawn(const std::string& unitName, const glm::vec3& spawnPos, const glm::quat& rotation,
                       UnitOwner owner);
    // Gives an instance back; a name without a pool is ignored.
    static void Add(const std::string& unitName, engine::SceneObject* instance);

    static UnitPool* FindPool(const std::string& unitName);
    static std::size_t PoolCount() { return pools.size(); }

private:
    // A pool for the same name is disposed first, with every unit it made.
    static void CreatePool(const UnitData& unitData, int count);
    static engine::SceneObject* Get(const std::string& unitName);

    static inline std::map<std::string, std::unique_ptr<UnitPool>> pools;
};

}  // namespace Skirmora::Units
