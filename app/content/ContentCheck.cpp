#include "ContentCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "app/content/FieldContentCheck.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace app {

namespace fs = std::filesystem;

// Play never loads meshes (only a renderer asks for them), so the names that renderers give are
// checked here: each must name a mesh file that loads.
void CheckMeshNames(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                    const std::string& rendererType, engine::AssetDatabase& assets,
                    std::vector<engine::ContentError>& errors) {
    if (j.is_object()) {
        auto type = j.find("type");
        auto mesh = j.find("mesh");
        if (type != j.end() && *type == rendererType && mesh != j.end() && mesh->is_string() &&
            !mesh->get<std::string>().empty()) {
            const std::string name = mesh->get<std::string>();
            std::vector<engine::ContentError> meshErrors;
            if (!dynamic_cast<const engine::Mesh*>(assets.LoadFile("meshes/" + name, meshErrors)))
                errors.push_back(
                    {file, pointer + "/mesh",
                     "mesh '" + name + "' could not be loaded from content/meshes/" + name + ".json"});
        }
        for (const auto& [key, value] : j.items())
            CheckMeshNames(value, file, pointer + "/" + key, rendererType, assets, errors);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            CheckMeshNames(j[i], file, pointer + "/" + std::to_string(i), rendererType, assets, errors);
    }
}

std::vector<engine::ContentError> CheckAllContent(std::size_t& filesChecked) {
    engine::Host& host = engine::Host::Current();
    const fs::path root = host.Assets().Root();
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); ++it)
        // Whatever else stands under a .json name is reported by the load (not a regular file).
        if (!it->is_directory(ec) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root).generic_string());  // links not followed
    std::sort(files.begin(), files.end());

    std::vector<engine::ContentError> errors;
    if (ec) errors.push_back({"", "", "cannot read the content folder: " + ec.message()});
    for (const auto& file : files) {
        if (file.rfind("scenes/", 0) == 0) {
            std::string name = file.substr(7, file.size() - 7 - 5);
            if (engine::Scene* s = host.Scenes().BuildScene(name, errors)) host.Scenes().UnloadNow(*s);
        } else {
            host.Assets().LoadFile(file, errors);
        }
    }
    const auto* renderer = engine::TypeRegistry::Get().ComponentOf(typeid(engine::MeshRenderer));
    for (const auto& file : files) {
        nlohmann::json j;
        std::vector<engine::ContentError> unreadable;  // already reported above
        if (renderer && host.Assets().ReadJson(file, j, unreadable))
            CheckMeshNames(j, file, "", renderer->name, host.Assets(), errors);
    }
    FieldContentCheck::Check(errors);
    // One error per place: a broken asset is reported once, not again by each user.
    std::vector<engine::ContentError> unique;
    AppendUnique(unique, errors);
    filesChecked = files.size();
    return unique;
}

void AppendUnique(std::vector<engine::ContentError>& errors, const std::vector<engine::ContentError>& more) {
    std::set<std::string> seen;
    std::vector<engine::ContentError> out;
    out.reserve(errors.size() + more.size());
    for (const std::vector<engine::ContentError>* list : {&std::as_const(errors), &more})
        for (const auto& e : *list)
            if (seen.insert(e.Text()).second) out.push_back(e);
    errors = std::move(out);
}

}  // namespace app
