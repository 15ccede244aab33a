#include "ContentCheck.h"

#include <algorithm>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {

namespace fs = std::filesystem;

std::vector<engine::ContentError> CheckAllContent(std::size_t& filesChecked) {
    engine::Host& host = engine::Host::Current();
    const fs::path root = host.Assets().Root();
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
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
    // One error per place: a broken asset is reported once, not again by each user.
    std::vector<engine::ContentError> unique;
    for (auto& e : errors)
        if (std::none_of(unique.begin(), unique.end(), [&](const auto& u) { return u.Text() == e.Text(); }))
            unique.push_back(e);
    filesChecked = files.size();
    return unique;
}

}  // namespace app
