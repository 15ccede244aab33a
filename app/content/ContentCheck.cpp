/*
 * Loads the content under the host's root and collects what fails. CheckAllContent goes twice over
 * one sorted file list: the first pass builds scenes and loads the other files, the second reads
 * the raw JSON again to find mesh and icon names that loading alone does not follow. Recursive
 * walkers carry a path through the JSON so that an error names the exact place. The field content
 * check adds its errors last, and AppendUnique then removes repeats. A current Host must exist,
 * since its asset database and scene manager do the loading.
 */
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
#include "engine/render/Icon.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace app {

namespace fs = std::filesystem;

// Play never loads meshes (only a renderer asks for them), so the names that renderers give are
// checked here: each must name a mesh file that loads.
void CheckMeshNames(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                    const std::string& rendererType, engine::AssetDatabase& assets,
                    std::vector<engine::ContentError>& errors) {
    // An object is tested and then searched too, so a renderer is found at any depth. The pointer
    // grows by one key or index per level, for example "/objects/0/components/2", and the error
    // adds "/mesh".
    if (j.is_object()) {
        auto type = j.find("type");
        auto mesh = j.find("mesh");
        if (type != j.end() && *type == rendererType && mesh != j.end() && mesh->is_string() &&
            !mesh->get<std::string>().empty()) {
            const std::string name = mesh->get<std::string>();
            // These errors are dropped: the report here is about the place that uses the name, and
            // a mesh file that exists but is broken is already reported by the first pass of
            // CheckAllContent.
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

// Images name icons by their sprite, and units their card's icon (set on an image at run time):
// each must name an icon file that loads, or it draws as a blank square.
void CheckIconName(const std::string& name, const std::string& file, const std::string& pointer,
                   engine::AssetDatabase& assets, std::vector<engine::ContentError>& errors) {
    // Dropped for the same reason as in CheckMeshNames. The cast also gives null for a file that
    // loads as another type, so that counts as a failure too.
    std::vector<engine::ContentError> iconErrors;
    if (!dynamic_cast<const engine::Icon*>(assets.LoadFile("icons/" + name, iconErrors)))
        errors.push_back(
            {file, pointer, "icon '" + name + "' could not be loaded from content/icons/" + name + ".json"});
}

// Walks the JSON as CheckMeshNames does, but looks for "sprite" on objects of the image type. An
// empty sprite is accepted as no icon.
void CheckIconNames(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                    const std::string& imageType, engine::AssetDatabase& assets,
                    std::vector<engine::ContentError>& errors) {
    if (j.is_object()) {
        auto type = j.find("type");
        auto sprite = j.find("sprite");
        if (type != j.end() && *type == imageType && sprite != j.end() && sprite->is_string() &&
            !sprite->get<std::string>().empty())
            CheckIconName(sprite->get<std::string>(), file, pointer + "/sprite", assets, errors);
        for (const auto& [key, value] : j.items())
            CheckIconNames(value, file, pointer + "/" + key, imageType, assets, errors);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            CheckIconNames(j[i], file, pointer + "/" + std::to_string(i), imageType, assets, errors);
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
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    std::vector<engine::ContentError> errors;
    if (ec) errors.push_back({"", "", "cannot read the content folder: " + ec.message()});
    for (const auto& file : files) {
        if (file.rfind("scenes/", 0) == 0) {
            // Cuts the 7 characters of "scenes/" and the 5 of ".json": "scenes/wave1.json" has 17
            // characters, so 5 remain, "wave1".
            std::string name = file.substr(7, file.size() - 7 - 5);
            // The scene is wanted for its errors alone, so it is unloaded before the next one is
            // built.
            if (engine::Scene* s = host.Scenes().BuildScene(name, errors)) host.Scenes().UnloadNow(*s);
        } else {
            host.Assets().LoadFile(file, errors);
        }
    }
    // The walkers compare the "type" text in the JSON with the registered name. When a type is not
    // registered the pointer is null and its check is skipped below.
    const auto* renderer = engine::TypeRegistry::Get().ComponentOf(typeid(engine::MeshRenderer));
    const auto* image = engine::TypeRegistry::Get().ComponentOf(typeid(engine::Image));
    for (const auto& file : files) {
        nlohmann::json j;
        std::vector<engine::ContentError> unreadable;  // already reported above
        if (!host.Assets().ReadJson(file, j, unreadable)) continue;
        if (renderer) CheckMeshNames(j, file, "", renderer->name, host.Assets(), errors);
        if (image) CheckIconNames(j, file, "", image->name, host.Assets(), errors);
        // rfind with position 0 can match at the start only, so this is a prefix test on either
        // unit folder.
        const bool unitFile = file.rfind("units/", 0) == 0 || file.rfind("field/units/", 0) == 0;
        auto icon = j.is_object() ? j.find("icon") : j.end();
        if (unitFile && icon != j.end() && icon->is_string() && !icon->get<std::string>().empty())
            CheckIconName(icon->get<std::string>(), file, "/icon", host.Assets(), errors);
    }
    FieldContentCheck::Check(errors);
    // One error per place: a broken asset is reported once, not again by each user.
    std::vector<engine::ContentError> unique;
    // The target starts empty, so this call does nothing but remove repeats from errors, keeping
    // the first of each.
    AppendUnique(unique, errors);
    filesChecked = files.size();
    return unique;
}

void AppendUnique(std::vector<engine::ContentError>& errors, const std::vector<engine::ContentError>& more) {
    std::set<std::string> seen;
    std::vector<engine::ContentError> out;
    out.reserve(errors.size() + more.size());
    // as_const gives both pointers the same type, which the braced list needs. The existing errors
    // come first, so on a repeat theirs is the one kept.
    for (const std::vector<engine::ContentError>* list : {&std::as_const(errors), &more})
        for (const auto& e : *list)
            if (seen.insert(e.Text()).second) out.push_back(e);
    // Replaced after both lists have been read, so more may even be the same vector as errors.
    errors = std::move(out);
}

}  // namespace app
