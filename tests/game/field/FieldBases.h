#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/field/MilitaryBase.h"
#include "game/field/MilitaryBaseProgressionData.h"
#include "game/field/SpawnPoint.h"
#include "game/field/Spawner.h"
#include "game/units/field/BattleHelper.h"
#include "game/units/field/FieldWorld.h"

namespace fieldtest {

// Field bases made in code: a sphere hitbox that is also the ground collider, a spawner with a
// normal spawn point 4 units ahead (+Z) and an attacked one 4 units to the left, and health from
// a progression asset of their own.
class FieldLevelTest : public FieldWorldTest {
protected:
    Skirmora::Leveldesign::MilitaryBase* MakeBase(const std::string& name, Skirmora::UnitOwner owner,
                                                  glm::vec3 at, int health = 100) {
        auto growth = std::make_unique<Skirmora::Leveldesign::MilitaryBaseProgressionData>();
        growth->baseHealth = health;
        auto* object = engine::CreateObject(name);
        object->transform().SetPosition(at);
        object->SetActive(false);
        auto* hitbox = object->AddComponent<engine::SphereCollider>();
        hitbox->SetRadius(2.f);
        auto* base = object->AddComponent<Skirmora::Leveldesign::MilitaryBase>();
        base->owner = owner;
        base->progressionData = growth.get();
        base->groundCollider = hitbox;
        auto* spawner = object->AddComponent<Skirmora::Leveldesign::Spawner>();
        spawner->militaryBase = base;
        base->spawner = spawner;
        auto* point = engine::CreateObject(name + "Spawn", object);
        point->transform().SetLocalPosition({0, 0, 4});
        spawner->spawnPoint = point->AddComponent<Skirmora::Leveldesign::SpawnPoint>();
        auto* attacked = engine::CreateObject(name + "SpawnAttacked", object);
        attacked->transform().SetLocalPosition({-4, 0, 0});
        spawner->spawnPointAttacked = attacked->AddComponent<Skirmora::Leveldesign::SpawnPoint>();
        object->SetLayer(owner == Skirmora::UnitOwner::Ally ? 12 : 13);
        object->SetActive(true);
        growths.push_back(std::move(growth));
        return base;
    }
    // Actions of one unit kind: (delay, count) pairs, with the times computed.
    static void Script(Skirmora::Leveldesign::MilitaryBase& base, const Skirmora::Units::UnitData& kind,
                       std::vector<std::pair<float, int>> actions) {
        auto& sequence = base.GetSpawner()->spawnSequence;
        sequence.spawnActions.clear();
        for (auto [delay, count] : actions) {
            Skirmora::Leveldesign::SpawnerAction a;
            a.spawnUnitType = &kind;
            a.spawnDelay = delay;
            a.spawnCount = count;
            sequence.spawnActions.push_back(a);
        }
        sequence.OnSpawnActionChanged();
    }
    // Units of the kind now handed out, in hand-out order.
    std::vector<Skirmora::Units::Unit*> Out(const std::string& kind) const {
        std::vector<Skirmora::Units::Unit*> units;
        if (auto* pool = Skirmora::Units::UnitFactory::FindPool(kind))
            for (auto* o : pool->OutOfPool()) units.push_back(o->GetComponent<Skirmora::Units::Unit>());
        return units;
    }

    std::vector<std::unique_ptr<Skirmora::Leveldesign::MilitaryBaseProgressionData>> growths;
};

}  // namespace fieldtest
