#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"

namespace engine {

class AssetDatabase;
class Host;
class Scene;
class SceneObject;

// Builds staged object trees from content descriptions (scenes, templates). Nothing is in play
// until the caller commits the roots; on errors the caller throws the roots away with Discard.
//
// An object: {"name", "layer", "active", "position", "rotation", "scale", "components": [
// {"type": "Name", "enabled": bool, field: value…}], "children": […]}; or {"template":
// "templates/X.json", …} to place a copy of a template, with the same keys to override the
// copy's root and "overrides": [{"object": "Child/Path", "component": "Type", "fields": {…}}].
class ObjectBuilder {
public:
    ObjectBuilder(Host& host, AssetDatabase& assets, ReadContext& ctx);

    SceneObject* Build(const nlohmann::json& desc, SceneObject* parent, Scene* scene);
    // Resolves the references of everything built; call once after the last Build.
    void Finish();
    void Discard();
    // Roots belong to no scene: the tree is built only to be checked or kept aside.
    void SetDetached(bool detached) { detached_ = detached; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }

private:
    SceneObject* BuildObject(const nlohmann::json& desc, SceneObject* parent, Scene* scene,
                             const std::string& parentPath);
    SceneObject* BuildInstance(const nlohmann::json& desc, SceneObject* parent, Scene* scene,
                               const std::string& parentPath);
    void ApplyObjectKeys(const nlohmann::json& desc, SceneObject& o, bool instance);
    void AddComponents(const nlohmann::json& list, SceneObject& o);
    void AddChildren(const nlohmann::json& list, SceneObject& o, const std::string& path);
    void ApplyOverrides(const nlohmann::json& list, SceneObject& root, const std::string& path);
    void Register(const std::string& path, SceneObject& o);
    void RegisterTree(SceneObject& o, const std::string& path);

    Host& host_;
    AssetDatabase& assets_;
    ReadContext& ctx_;
    std::vector<SceneObject*> roots_;
    std::unordered_map<std::string, SceneObject*> byPath_;
    bool detached_ = false;
};

}  // namespace engine
