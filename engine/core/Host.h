#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class AssetDatabase;
class Component;
class Object;
class Scene;
class SceneManager;
class SceneObject;

// The engine host: owns the objects, the scenes, the assets and the systems, and runs frames.
// One host is current at a time; its constructor puts every piece of engine-wide state back to
// its program-start value.
class Host {
public:
    struct Settings {
        std::filesystem::path contentRoot;    // empty: PATHRIFT_CONTENT or ./content
        std::filesystem::path saveDirectory;  // empty: PATHRIFT_SAVE_DIR or the user's data folder
        unsigned randomSeed = 0;
    };

    Host();
    explicit Host(Settings settings);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    static Host& Current();
    static Host* TryCurrent() { return current_; }

    // Puts a module's engine-wide state back to its program-start value. Every new host runs the
    // installed hooks in installation order, after the core's own state; a hook installed twice
    // runs once, and one installed while a host is current runs for it at once. Modules install
    // theirs when the engine registers them (RegisterEngineTypes).
    using ResetHook = void (*)(const Settings& settings);
    static void AddResetHook(ResetHook hook);
    // Latches what the input module was fed since the last frame: phase 2 of every frame, before
    // the systems' AfterInput phase. Installed like the reset hooks.
    using InputHook = void (*)();
    static void AddInputHook(InputHook hook);

    // One frame, in the documented phase order.
    void Step(float realSeconds);
    void StepFrames(int frames, float realSeconds = 1.f / 60.f);

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // A staged object is built but not in play: no hooks run until Commit.
    // Detached staged roots belong to no scene (templates built only to be checked).
    SceneObject* CreateStagedObject(std::string name, SceneObject* parent, Scene* scene,
                                    bool detached = false);
    void Commit(SceneObject& root);
    // Deferred to the end of the frame; from now on the target gets no per-frame hooks.
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);

    void ApplicationPause(bool paused);
    void ApplicationQuit();

    SceneManager& Scenes() { return *scenes_; }
    AssetDatabase& Assets() { return *assets_; }
    RoutineScheduler& Routines() { return routines_; }
    const Settings& GetSettings() const { return settings_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    template <class S>
    S& System() {
        if (S* found = FindSystem<S>()) return *found;
        auto s = std::make_unique<S>();
        S& ref = *s;
        AddSystem(SystemId<S>(), std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() {
        const std::size_t id = SystemId<S>();
        return id < systemById_.size() ? static_cast<S*>(systemById_[id]) : nullptr;
    }

private:
    friend class Component;
    friend class SceneObject;

    // Component lifecycle, driven by SceneObject and Component.
    void OnComponentAdded(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void RefreshActive(SceneObject& object);

    static std::vector<ResetHook>& ResetHooks();
    static std::vector<InputHook>& InputHooks();
    // A number per system class, the same in every host: looking a system up is an index.
    static std::size_t NextSystemId();
    template <class S>
    static std::size_t SystemId() {
        static const std::size_t id = NextSystemId();
        return id;
    }
    void AddSystem(std::size_t id, std::unique_ptr<HostSystem> system);
    void RunSystems(FramePhase phase);
    static bool Dying(const Component& c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestruction();
    void SetActiveInHierarchy(SceneObject& object, bool active);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void MarkDestroying(SceneObject& object);
    bool DestroyTreeHooks(SceneObject& object);
    void FreeTree(SceneObject& object);
    void FreeComponent(Component& c);
    void Unregister(Component& c);
    void CompactLists();
    void DestroyEverything();
    Scene& DefaultScene();
    std::vector<Ref<Component>> AwokenActiveComponents() const;

    Settings settings_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    // Set when a component that has not started comes on: only then can a start be due.
    bool startsMaybeDue_ = false;
    // With the target's token: a scene unload or DestroyImmediate may free it before phase 10.
    std::vector<std::pair<Object*, std::shared_ptr<LifeToken>>> pendingDestroy_;
    bool listsDirty_ = false;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<AssetDatabase> assets_;
    std::vector<std::unique_ptr<HostSystem>> systems_;
    std::vector<HostSystem*> systemById_;
    // The systems of the phase being run, kept between phases so a frame allocates nothing; a
    // phase run from inside another takes a list of its own.
    std::vector<HostSystem*> running_;
    bool runningPhase_ = false;  // by SystemId, null where the host has none

    static inline Host* current_ = nullptr;
};

// Shorthands on the current host.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(Object* target);
void DestroyImmediate(Object* target);

}  // namespace engine
