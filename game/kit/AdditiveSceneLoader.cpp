/*
 * Answers which scenes are open by asking the engine's scene manager each time, and provides the
 * delay routine that a loader's postponed unload runs on.
 */
#include "game/kit/AdditiveSceneLoader.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"

namespace TARVENGameKit {

std::vector<std::string> SceneLoading::OpenedSceneNames() {
    auto& scenes = engine::Host::Current().Scenes();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(scenes.SceneCount()));
    for (int i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->Name());
    return names;
}

bool SceneLoading::IsOpen(const std::string& sceneName) {
    for (const auto& name : OpenedSceneNames())
        if (name == sceneName) return true;
    return false;
}

// The callback is taken by value so that the suspended routine keeps its own copy during the wait.
engine::Routine SceneLoading::WaitFor(float duration, std::function<void()> onComplete) {
    co_await engine::WaitSeconds{duration};
    if (onComplete) onComplete();
}

}  // namespace TARVENGameKit
