#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/kit/PoolData.h"

namespace TARVENGameKit {

// Recycled instances of one object template. Idle instances wait, inactive, under the "Pool "
// + tag container (itself inactive); handed-out ones sit under the container named by the tag.
// The pool fills itself in the background, one instance per frame, on a routine of a
// long-lived host component, and roughly doubles when its idle stock runs low.
class Pool {
public:
    // Creates the two containers under parent; no instance yet. The fill routine runs on
    // routineHost (without one, instances are only made on demand by Get).
    Pool(PoolData data, int startObjCount, engine::SceneObject* parent,
         engine::Component* routineHost = nullptr);
    virtual ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Starts the first fill when the pool has a template.
    void Init();
    // An inactive instance, now listed as handed out; the caller activates it.
    engine::SceneObject* Get();
    // Takes back a handed-out instance; anything else is warned about and left alone.
    void Add(engine::SceneObject* obj);
    virtual void Reset() {}
    // Destroys every instance, idle or handed out, and both containers.
    void Dispose();
    void ExtendBufferSize();

    int TotalObjectCount() const;
    int IdleCount() const { return static_cast<int>(poolStack.size()); }
    std::vector<engine::SceneObject*> OutOfPool() const;
    const PoolData& GetPoolData() const { return poolData; }
    void SetPoolData(PoolData data) { poolData = std::move(data); }
    int ObjectToSpawnCount() const { return objectToSpawnCount; }
    bool IsExtending() const { return extendingBuffer; }

    engine::Ref<engine::SceneObject> inPoolTransform;
    engine::Ref<engine::SceneObject> outOfPoolTransform;

protected:
    // One new instance under the idle container.
    virtual engine::SceneObject* Instanciate();
    // Parks an instance on the idle stack (used by resets).
    void PushIdle(engine::SceneObject* obj);
    std::vector<engine::Ref<engine::SceneObject>> outOfPoolObject;

private:
    engine::Routine FillRoutine(std::weak_ptr<int> life);
    void StopFill();
    engine::SceneObject* PopIdle();
    engine::SceneObject* CreateIdle();

    bool extendingBuffer = false;
    PoolData poolData;
    int objectToSpawnCount = 0;
    std::vector<engine::Ref<engine::SceneObject>> poolStack;
    engine::Ref<engine::Component> routineHost_;
    glm::vec3 templateScale_{1.f};
    bool templateScaleKnown_ = false;
    engine::RoutineHandle fill_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // routines hold it weakly
};

}  // namespace TARVENGameKit
