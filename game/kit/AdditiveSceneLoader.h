#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/kit/Singleton.h"

namespace TARVENGameKit {

// The parts of the additive scene loader that do not depend on the singleton class.
class SceneLoading {
public:
    // Names of the open scenes, the main scene first, in the engine's order.
    static std::vector<std::string> OpenedSceneNames();
    static bool IsOpen(const std::string& sceneName);
    // Waits `duration` seconds of scaled time, then calls onComplete once.
    static engine::Routine WaitFor(float duration, std::function<void()> onComplete);
};

// Loads and unloads scenes beside the main scene: skips scenes already open, calls back once a
// load completes (one callback slot: a newer load replaces a waiting callback), and can delay
// an unload on scaled time. Each concrete loader T is a singleton of its own.
template <class T>
class AdditiveSceneLoader : public Singleton<T> {
public:
    std::vector<std::string> GetOpenedScenesNames() const { return SceneLoading::OpenedSceneNames(); }
    bool CheckIfAlreadyLoaded(const std::string& sceneName) const { return SceneLoading::IsOpen(sceneName); }

    void LoadSceneAdditive(const std::string& sceneName, std::function<void()> onComplete = {},
                           bool allowDuplicate = false) {
        if (!allowDuplicate && CheckIfAlreadyLoaded(sceneName)) return;
        onSceneReady = std::move(onComplete);
        auto op = engine::Host::Current().Scenes().LoadSceneAsync(sceneName, true);
        // Held weakly: the operation may complete after this loader is gone.
        engine::Ref<AdditiveSceneLoader> self(this);
        op->completed.Add(engine::DelegateKey::Explicit(this), [self](engine::SceneOperation& done) {
            if (auto* loader = self.Get()) loader->OnSceneIsReady(done);
        });
    }

    // A delayed unload tests whether the scene is open when asked, not when the delay ends; if
    // the scene has gone by then, the engine reports the unload of a scene that is not open.
    void UnLoadSceneAdditive(const std::string& sceneName, float delay = 0.f) {
        if (!CheckIfAlreadyLoaded(sceneName)) return;
        if (delay > 0.f) {
            auto unload = [sceneName] { engine::Host::Current().Scenes().UnloadSceneAsync(sceneName); };
            auto& routines = engine::Host::Current().Routines();
            std::erase_if(pendingUnloads_, [&](engine::RoutineHandle h) { return !routines.IsRunning(h); });
            if (auto handle = this->StartRoutine(SceneLoading::WaitFor(delay, unload)))
                pendingUnloads_.push_back(handle);
        } else {
            engine::Host::Current().Scenes().UnloadSceneAsync(sceneName);
        }
    }

    // The completion callback of the most recent load request, until it has run.
    std::function<void()> onSceneReady;

protected:
    // Delayed unloads belong to the loader: they stop when it is disabled or destroyed.
    void OnDisable() override {
        for (auto& handle : pendingUnloads_) this->StopRoutine(handle);
        pendingUnloads_.clear();
    }

private:
    void OnSceneIsReady(engine::SceneOperation& operation) {
        auto callback = std::move(onSceneReady);
        onSceneReady = nullptr;
        operation.completed.Remove(engine::DelegateKey::Explicit(this));
        if (callback) callback();
    }

    std::vector<engine::RoutineHandle> pendingUnloads_;
};

}  // namespace TARVENGameKit
