#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"

namespace engine {

class ObjectTemplate;
class ReadContext;

// Loads content files on first use and keeps them for the host's life. Paths are relative to
// the content root ("units/Knight.json"; the ".json" may be left out) and cannot leave it.
// An asset file is {"type": "Registered.Name", field: value…}; a template is {"object": {…}}.
class AssetDatabase {
public:
    // Files loading files (templates in templates, assets referring to assets) nest at most this
    // deep, so that no content can exhaust the stack.
    static constexpr std::size_t kMaxReferenceDepth = 64;

    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();

    const std::filesystem::path& Root() const { return root_; }
    // The normalised relative path, or nullopt with the reason in `why`.
    std::optional<std::string> Normalize(const std::string& path, std::string& why) const;
    // The same for a file of any kind (a model, a sound): no ".json" is added.
    std::optional<std::string> NormalizeFile(const std::string& path, std::string& why) const;
    bool ReadJson(const std::string& relative, nlohmann::json& out, std::vector<ContentError>& errors) const;

    // Loads (or finds) an asset of type T; returns nullptr on failure, logged the first time.
    template <class T>
    const T* Load(const std::string& path) {
        std::vector<ContentError> errors;
        const Asset* a = LoadFile(path, errors);
        auto* t = dynamic_cast<const T*>(a);
        if (a && !t) errors.push_back({path, "", "not an asset of the expected type"});
        if (!errors.empty()) LogErrors(errors);
        return t;
    }
    const Asset* LoadFile(const std::string& path, std::vector<ContentError>& errors);
    const ObjectTemplate* LoadTemplate(const std::string& path, ReadContext& ctx);
    // For a field: a path string or an inline {"type": …} object.
    const Asset* LoadReference(const nlohmann::json& j, const std::type_info& type, ReadContext& ctx,
                               const std::function<bool(const Asset*)>& isType);
    bool IsLoaded(const std::string& path) const;

    static void LogErrors(const std::vector<ContentError>& errors);

private:
    std::unique_ptr<Asset> ReadAsset(const nlohmann::json& j, ReadContext& ctx);
    std::unique_ptr<Asset> ReadTemplate(const nlohmann::json& j, ReadContext& ctx);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> cache_;
    std::unordered_set<std::string> loading_;
    std::unordered_set<std::string> failed_;  // paths whose load failed, reported once
    std::vector<std::unique_ptr<Asset>> inline_;
};

}  // namespace engine
