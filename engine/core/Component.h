#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

// Behaviour attached to a scene object. Every hook is empty by default.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines run on this component's object; they stop when the object is deactivated or
    // destroyed, not when the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics hooks: triggers, and a tap on this object's collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnPointerDownOnCollider() {}

    // Which hooks a type overrides, so the host and the physics world only call those.
    enum Hook : unsigned {
        HookUpdate = 1,
        HookLateUpdate = 2,
        HookPointerDown = 4,
        HookTriggerEnter = 8,
        HookTriggerStay = 16,
        HookTriggerExit = 32
    };
    unsigned Hooks() const { return hooks_; }
    template <class T>
    static constexpr unsigned HooksOf() {
        unsigned h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= HookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnPointerDownOnCollider), void (Component::*)()>)
            h |= HookPointerDown;
        using TriggerHook = void (Component::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) h |= HookTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) h |= HookTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) h |= HookTriggerExit;
        return h;
    }

private:
    friend class SceneObject;
    friend class Host;
    friend class ComponentClass;
    SceneObject* object_ = nullptr;
    mutable std::uint32_t typeId_ = 0;  // see ComponentClass
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyHooksRun_ = false;
    std::size_t updateIndex_ = SIZE_MAX;
    std::size_t lateUpdateIndex_ = SIZE_MAX;
    std::size_t startIndex_ = SIZE_MAX;  // its place in the start queue while there
};

}  // namespace engine
