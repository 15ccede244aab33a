/*
 * Opens scenes from JSON files and closes them, at once or in a later frame. LoadScene and a
 * completed load operation both go through BuildScene, which stages a file's objects and commits
 * them only if the file gave no errors. The Async calls just queue an operation stamped with the
 * current frame. CompletePending later takes those stamped before its own frame and runs them in
 * request order. Closing goes through UnloadNow, which destroys a scene's roots through the host
 * before it drops the scene itself.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

SceneManager::SceneManager(Host& host) : host_(host) {}
// Defined here because the header only declares Scene, and destroying the list of unique_ptr needs
// the complete type.
SceneManager::~SceneManager() = default;

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// Names need not be unique, but the handle is new for each scene. The list holds pointers, so the
// returned reference survives the list growing.
Scene& SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    return *scenes_.back();
}

// Nothing of a scene that fails to build stays behind: its staged objects and the scene go.
Scene* SceneManager::BuildScene(const std::string& name, std::vector<ContentError>& errors) {
    std::string file = "scenes/" + name + ".json";
    nlohmann::json j;
    // The name becomes part of a path, so "a/b" or "../x" is turned down before anything is read.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        errors.push_back({file, "", fmt::format("invalid scene name '{}'", name)});
        return nullptr;
    }
    if (!host_.Assets().ReadJson(file, j, errors)) return nullptr;
    ReadContext ctx(file, errors, &host_.Assets());
    Scene& scene = CreateScene(name);
    ObjectBuilder builder(host_, host_.Assets(), ctx);
    // A wrong shape is recorded instead of returned on, so this case also reaches Finish and the
    // cleanup below.
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        ctx.Error("expected a scene {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : j.items())
            if (key != "objects") {
                ReadContext::Scope s(ctx, key);
                ctx.Error(fmt::format("unknown scene key '{}'", key));
            }
        ReadContext::Scope s(ctx, "objects");
        const auto& objects = j["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The index becomes part of the context's path while this object is built.
            ReadContext::Scope item(ctx, std::to_string(i));
            builder.Build(objects[i], nullptr, &scene);
        }
    }
    builder.Finish();
    if (ctx.HasErrors()) {
        // The staged objects were built into this scene, so they go before it does.
        builder.Discard();
        // Found by address, since another open scene may have the same name.
        scenes_.erase(
            std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; }));
        return nullptr;
    }
    // Objects come into play only here, once the whole file has been built.
    for (SceneObject* root : builder.Roots()) host_.Commit(*root);
    return &scene;
}

// Open scenes stay open: the new one is added behind them.
bool SceneManager::LoadScene(const std::string& name) {
    std::vector<ContentError> errors;
    Scene* s = BuildScene(name, errors);
    if (!s) {
        AssetDatabase::LogErrors(errors);
        Log::Error(fmt::format("Scene '{}' could not be loaded", name));
    }
    return s != nullptr;
}

// Nothing is read or checked yet; a bad name shows only when the operation is completed.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
    auto op =
        std::make_shared<SceneOperation>(SceneOperation::Kind::Load, name, additive, Time::FrameCount());
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, name, true, Time::FrameCount());
    if (!GetSceneByName(name)) {
        Log::Warning(fmt::format("Scene '{}' cannot be unloaded: it is not open", name));
        return op;  // never completes
    }
    pending_.push_back(op);
    return op;
}

void SceneManager::CompletePending() {
    long frame = Time::FrameCount();
    std::vector<std::shared_ptr<SceneOperation>> due;
    std::vector<std::shared_ptr<SceneOperation>> later;
    // Sorted out before any operation runs, because a completed handler may request more and so
    // grow pending_. A request made in frame 10 waits through frame 10 and is due in 11.
    for (auto& op : pending_) (op->requestFrame_ < frame ? due : later).push_back(op);
    pending_ = std::move(later);
    for (auto& op : due) Complete(*op);
}

void SceneManager::Complete(SceneOperation& op) {
    if (op.kind_ == SceneOperation::Kind::Load) {
        // Everything open goes first, so the new scene takes index 0 and becomes the active one.
        if (!op.additive_) UnloadAll();
        std::vector<ContentError> errors;
        op.scene_ = BuildScene(op.sceneName_, errors);
        if (!op.scene_) {
            AssetDatabase::LogErrors(errors);
            Log::Error(fmt::format("Scene '{}' could not be loaded", op.sceneName_));
            // A failed operation stays not done and its completed event is not raised.
            return;
        }
    } else {
        Scene* s = GetSceneByName(op.sceneName_);
        // Two requests to unload the same scene both pass the check at request time; the second
        // ends here.
        if (!s) {
            Log::Warning(fmt::format("Scene '{}' was already unloaded", op.sceneName_));
            return;
        }
        UnloadNow(*s);
    }
    // Set before the event, so handlers see IsDone() as true.
    op.done_ = true;
    op.completed.Raise(op);
}

void SceneManager::UnloadNow(Scene& scene) {
    // Cleared before the roots go, so destroy hooks already find it false.
    scene.loaded_ = false;
    // From the live list: destroy hooks may destroy other roots or make new ones in this scene.
    while (!scene.roots_.empty()) host_.DestroyImmediate(scene.roots_.back());
    // Looked up after the hooks have run, as they may have changed the list of scenes.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    if (it != scenes_.end()) scenes_.erase(it);
}

// Works from the back, so the main scene goes last.
void SceneManager::UnloadAll() {
    while (!scenes_.empty()) UnloadNow(*scenes_.back());
}

}  // namespace engine
