/*
 * Moves instances between two lists: poolStack for idle ones and outOfPoolObject for those handed
 * out. Get takes from the first, or makes an instance on the spot when it is empty, and Add
 * accepts only what the second holds. Get also decides when stock is low and restarts the fill
 * routine, which shares objectToSpawnCount and extendingBuffer with it.
 */
#include "game/kit/Pool.h"

#include <algorithm>
#include <memory>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace TARVENGameKit {

Pool::Pool(PoolData data, int startObjCount, engine::SceneObject* parent, engine::Component* routineHost)
    : poolData(std::move(data)), objectToSpawnCount(startObjCount), routineHost_(routineHost) {
    auto* idle = engine::CreateObject("Pool " + poolData.tag, parent);
    idle->SetActive(false);
    inPoolTransform = idle;
    outOfPoolTransform = engine::CreateObject(poolData.tag, parent);
}

Pool::~Pool() {
    StopFill();
}

void Pool::Init() {
    if (poolData.objectTemplate) ExtendBufferSize();
}

void Pool::ExtendBufferSize() {
    auto* host = routineHost_.Get();
    if (!host) {
        engine::Log::Error("Pool " + poolData.tag +
                           " has no routine host to fill it; instances are made on demand only");
        return;
    }
    fill_ = host->StartRoutine(FillRoutine(life_));
}

void Pool::StopFill() {
    if (auto* host = routineHost_.Get(); host && fill_) host->StopRoutine(fill_);
    extendingBuffer = false;
}

engine::Routine Pool::FillRoutine(std::weak_ptr<int> life) {
    // The pool may be disposed between frames: the weak token says whether it still exists.
    for (;;) {
        if (life.expired()) co_return;
        extendingBuffer = true;
        // The count is tested before it is lowered, so a count of 2 makes three instances, at 2, 1
        // and 0, and the routine ends with the count at -1.
        if (objectToSpawnCount < 0) {
            extendingBuffer = false;
            fill_ = {};
            co_return;
        }
        --objectToSpawnCount;
        if (auto* obj = CreateIdle()) poolStack.emplace_back(obj);
        co_await engine::NextFrame{};
    }
}

engine::SceneObject* Pool::CreateIdle() {
    auto* obj = Instanciate();
    if (!obj) return nullptr;
    // The first instance made supplies the scale that Get puts back on each one it hands out.
    if (!templateScaleKnown_) {
        templateScale_ = obj->transform().LocalScale();
        templateScaleKnown_ = true;
    }
    obj->SetActive(false);
    return obj;
}

engine::SceneObject* Pool::Instanciate() {
    if (!poolData.objectTemplate) {
        engine::Log::Error("Pool " + poolData.tag + " has no object template to instantiate");
        return nullptr;
    }
    return engine::Instantiate(*poolData.objectTemplate, inPoolTransform.Get());
}

engine::SceneObject* Pool::PopIdle() {
    // Instances destroyed from outside (a scene torn down) are skipped.
    while (!poolStack.empty()) {
        auto* obj = poolStack.back().Get();
        poolStack.pop_back();
        if (obj && !obj->IsDestroying()) return obj;
    }
    return nullptr;
}

engine::SceneObject* Pool::Get() {
    engine::SceneObject* obj = PopIdle();
    if (!obj) obj = CreateIdle();
    if (!obj) return nullptr;
    // Low stock means idle instances plus those still to be made come to five or fewer. obj is in
    // neither list at this point, so with 4 idle and 3 handed out the total is 7 and the new count
    // 14. While a fill is running the count is left alone.
    if (static_cast<int>(poolStack.size()) + objectToSpawnCount <= 5 && !extendingBuffer) {
        objectToSpawnCount = 2 * TotalObjectCount();
        ExtendBufferSize();
    }
    if (auto* out = outOfPoolTransform.Get()) obj->transform().SetParent(&out->transform());
    outOfPoolObject.emplace_back(obj);
    // Undoes a scale that an earlier user left on the instance.
    obj->transform().SetLocalScale(templateScale_);
    return obj;
}

void Pool::Add(engine::SceneObject* obj) {
    // A null obj matches nothing, even where a listed Ref reads empty.
    auto it =
        std::find_if(outOfPoolObject.begin(), outOfPoolObject.end(),
                     [obj](const engine::Ref<engine::SceneObject>& r) { return obj && r.Get() == obj; });
    if (it == outOfPoolObject.end()) {
        engine::Log::Warning("Trying to add an object that's not out of the pool");
        return;
    }
    outOfPoolObject.erase(it);
    PushIdle(obj);
}

void Pool::PushIdle(engine::SceneObject* obj) {
    if (auto* idle = inPoolTransform.Get()) obj->transform().SetParent(&idle->transform());
    obj->SetActive(false);
    poolStack.emplace_back(obj);
}

int Pool::TotalObjectCount() const {
    // Counts entries without resolving them, whereas OutOfPool leaves out those whose object is
    // gone.
    return static_cast<int>(poolStack.size() + outOfPoolObject.size());
}

std::vector<engine::SceneObject*> Pool::OutOfPool() const {
    std::vector<engine::SceneObject*> out;
    out.reserve(outOfPoolObject.size());
    for (const auto& r : outOfPoolObject)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

void Pool::Dispose() {
    StopFill();
    // Replacing the token expires the weak copies, so a fill routine that still resumes returns at
    // once.
    life_ = std::make_shared<int>(0);
    while (auto* obj = PopIdle()) engine::Destroy(obj);
    for (const auto& r : outOfPoolObject)
        if (auto* obj = r.Get()) engine::Destroy(obj);
    if (auto* c = inPoolTransform.Get()) engine::Destroy(c);
    if (auto* c = outOfPoolTransform.Get()) engine::Destroy(c);
}

}  // namespace TARVENGameKit
