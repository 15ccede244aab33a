/*
 * Builds pooled field units and hands each one its UnitData. Instanciate adds the data to what the
 * base pool creates, and Reset takes back the units still handed out.
 */
#include "game/units/field/UnitPool.h"

#include "engine/core/Log.h"
#include "game/field/GameManager.h"
#include "game/units/field/Unit.h"

namespace Skirmora::Units {

namespace {
engine::SceneObject* ManagerObject() {
    auto* manager = GameManager::Instance();
    return manager ? &manager->sceneObject() : nullptr;
}
}  // namespace

UnitPool::UnitPool(const UnitData& data, int startObjCount)
    : Pool(TARVENGameKit::PoolData(data.unitTemplate, data.unitName), startObjCount, ManagerObject(),
           GameManager::Instance()),
      unitData(&data) {}

engine::SceneObject* UnitPool::Instanciate() {
    auto* obj = Pool::Instanciate();
    if (!obj) return nullptr;
    if (auto* unit = obj->GetComponentInChildren<Unit>(true))
        unit->SetData(unitData);
    else
        engine::Log::Error("The unit template of " + unitData->unitName + " has no Skirmora.Units.Unit");
    return obj;
}

void UnitPool::Reset() {
    for (auto& ref : outOfPoolObject) {
        auto* obj = ref.Get();
        // An entry without an object is skipped here and dropped by the clear below.
        if (!obj) continue;
        if (auto* unit = obj->GetComponentInChildren<Unit>(true)) unit->Despawn(false);
        PushIdle(obj);
    }
    outOfPoolObject.clear();
}

}  // namespace Skirmora::Units
