#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Host;
class Scene;
struct ContentError;

// An asynchronous scene load or unload; `completed` runs in frame phase 3 of a later frame.
class SceneOperation {
public:
    enum class Kind { Load, Unload };
    SceneOperation(Kind kind, std::string sceneName, bool additive, long frame)
        : kind_(kind), sceneName_(std::move(sceneName)), additive_(additive), requestFrame_(frame) {}

    Event<SceneOperation&> completed;
    bool IsDone() const { return done_; }
    Scene* Result() const { return scene_; }

private:
    friend class SceneManager;
    Kind kind_;
    std::string sceneName_;
    bool additive_;
    long requestFrame_;
    bool done_ = false;
    Scene* scene_ = nullptr;
};

// The ordered list of open scenes (index 0 is the main scene) and their loading.
class SceneManager {
public:
    explicit SceneManager(Host& host);
    ~SceneManager();

    // Builds content/scenes/NAME.json at once; false (errors logged) if it cannot.
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, bool additive = true);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(const std::string& name) const;  // the first open one of that name
    Scene* ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }
    // An empty scene (tests build their objects in one).
    Scene& CreateScene(const std::string& name);
    void UnloadNow(Scene& scene);
    void UnloadAll();

    // Frame phase 3: completes the operations requested in earlier frames.
    void CompletePending();

    // Builds a scene file; on failure returns nullptr and fills errors, leaving nothing behind.
    Scene* BuildScene(const std::string& name, std::vector<ContentError>& errors);

private:
    void Complete(SceneOperation& op);
    Host& host_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
