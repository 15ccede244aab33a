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
    // Objects and template copies inside each other at most this deep (the build recurses), and
    // at most this many objects per builder (a scene, a copy), copies included: a few small files must not
    // expand into millions of objects.
    static constexpr int kMaxNesting = 128;
    static constexpr std::size_t kMaxObjects = 100000;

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
    SceneObject* BuildNested(const nlohmann::json& desc, SceneObject* parent, Scene* scene,
                             const std::string& parentPath);
    SceneObject* OverBudget(const std::string& what);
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
    // Shared with the builders of copies; the outermost builder owns them.
    struct Budget {
        int nesting = 0;          // BuildObject calls under way
        std::size_t objects = 0;  // objects made
        bool reported = false;
        ReadContext* outer = nullptr;  // where the build began: the file that asked for it all
    };
    Budget ownBudget_;
    Budget* budget_ = &ownBudget_;
};

}  // namespace engine
