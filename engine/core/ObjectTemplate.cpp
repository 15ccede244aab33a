/*
 * Turns a template's JSON description into live objects in two steps: BuildCopy stages a tree
 * through an ObjectBuilder with its own error list, and the Instantiate overloads commit it to the
 * current Host. A failed copy is discarded and logged before any commit, so callers get a complete
 * tree or nullptr.
 */
#include "engine/core/ObjectTemplate.h"

#include <fmt/format.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Builds a staged copy; nullptr (errors logged) if the template cannot be built.
SceneObject* BuildCopy(const ObjectTemplate& tpl, SceneObject* parent) {
    Host& host = Host::Current();
    std::vector<ContentError> errors;
    ReadContext ctx(tpl.AssetPath(), errors, &host.Assets());
    ObjectBuilder builder(host, host.Assets(), ctx);
    SceneObject* root = builder.Build(tpl.Description(), parent, nullptr);
    builder.Finish();
    // A root alone does not prove success: Finish resolves references after the tree exists and
    // can still add errors.
    if (root && errors.empty()) return root;
    builder.Discard();
    AssetDatabase::LogErrors(errors);
    Log::Error(fmt::format("Could not instantiate template '{}'", tpl.AssetPath()));
    return nullptr;
}
}  // namespace

SceneObject* Instantiate(const ObjectTemplate& tpl, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    SceneObject* root = BuildCopy(tpl, parent);
    if (!root) return nullptr;
    // Placed while still staged, so the object already stands at its requested pose when Commit
    // brings it into play.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    Host::Current().Commit(*root);
    return root;
}

SceneObject* Instantiate(const ObjectTemplate& tpl, SceneObject* parent) {
    SceneObject* root = BuildCopy(tpl, parent);
    if (root) Host::Current().Commit(*root);
    return root;
}

}  // namespace engine
