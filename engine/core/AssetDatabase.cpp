/*
 * Turns content paths and JSON into shared, read-only assets. LoadFile normalises the path,
 * answers from the cache or the failed set, guards against cycles and depth, then parses the file
 * and hands it to ReadAsset or ReadTemplate. References inside can come back through LoadReference
 * or LoadTemplate, so loading is recursive, and loading_ holds the files in progress. Problems are
 * gathered in the error list the caller passes, and a file's asset enters the cache only when its
 * read ended without them.
 */
#include "engine/core/AssetDatabase.h"

#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

std::optional<std::string> AssetDatabase::Normalize(const std::string& path, std::string& why) const {
    auto out = NormalizeFile(path, why);
    // Without the size test, size() - 5 would wrap around for a short name such as "a" and compare
    // would throw. "units/Knight" becomes "units/Knight.json".
    if (out && (out->size() < 5 || out->compare(out->size() - 5, 5, ".json") != 0)) *out += ".json";
    return out;
}

std::optional<std::string> AssetDatabase::NormalizeFile(const std::string& path, std::string& why) const {
    if (path.empty()) {
        why = "empty asset path";
        return std::nullopt;
    }
    // Joining an absolute path to root_ would replace the root, so a leading '/' or a drive colon
    // must not get through.
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos) {
        why = fmt::format("asset path '{}' must be relative to content/ and use '/'", path);
        return std::nullopt;
    }
    // Split by hand: a string stream per path costs more than the whole lookup it serves.
    std::string out;
    out.reserve(path.size() + 5);  // room for the ".json" Normalize adds
    // After the last part, begin is size + 1 and the loop ends. A trailing '/' gives one more,
    // empty part, which is skipped. "units//./Knight" comes out as "units/Knight".
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + begin, end - begin);
        begin = end + 1;
        if (part.empty() || part == ".") continue;
        // Refused wherever it stands, even in "a/../b", so no part ever has to be taken back out
        // of the result.
        if (part == "..") {
            why = fmt::format("asset path '{}' leaves content/", path);
            return std::nullopt;
        }
        if (!out.empty()) out += '/';
        out += part;
    }
    // Reached by paths such as "." or "./", whose parts were all skipped.
    if (out.empty()) {
        why = "empty asset path";
        return std::nullopt;
    }
    return out;
}

// Expects a normalised path, since it is joined to the root as it stands. Writes `out` only on
// success; otherwise adds one error.
bool AssetDatabase::ReadJson(const std::string& relative, Json& out,
                             std::vector<ContentError>& errors) const {
    JsonFile::Result r = JsonFile::Read(root_ / relative);
    switch (r.status) {
        case JsonFile::Status::Ok:
            out = std::move(r.json);
            return true;
        case JsonFile::Status::Missing:
            errors.push_back({relative, "", "file not found"});
            break;
        case JsonFile::Status::Unreadable:
            errors.push_back({relative, "", fmt::format("cannot be read: {}", r.problem)});
            break;
        case JsonFile::Status::Malformed:
            errors.push_back({relative, "", fmt::format("invalid JSON: {}", r.problem)});
            break;
    }
    return false;
}

// A malformed path or one whose load failed counts as not loaded; nothing is read from disk.
bool AssetDatabase::IsLoaded(const std::string& path) const {
    std::string why;
    auto rel = Normalize(path, why);
    return rel && cache_.count(*rel) > 0;
}

const Asset* AssetDatabase::LoadFile(const std::string& path, std::vector<ContentError>& errors) {
    std::string why;
    auto rel = Normalize(path, why);
    if (!rel) {
        errors.push_back({path, "", why});
        return nullptr;
    }
    if (auto it = cache_.find(*rel); it != cache_.end()) return it->second.get();
    // Reported in full the first time; later references only say that they failed.
    if (failed_.count(*rel)) return nullptr;
    // loading_ holds the files whose reads are still on the call stack. If A refers to B and B to
    // A, the second request for A ends here instead of recursing forever.
    if (loading_.count(*rel)) {
        errors.push_back({*rel, "", "asset refers to itself through its references"});
        return nullptr;
    }
    // The set's size is the current nesting depth. The path is not added to failed_, so a later
    // request from a shallower depth can still load it.
    if (loading_.size() >= kMaxReferenceDepth) {
        errors.push_back(
            {*rel, "", fmt::format("references nested deeper than {} files", kMaxReferenceDepth)});
        return nullptr;
    }
    Json j;
    if (!ReadJson(*rel, j, errors)) {
        failed_.insert(*rel);
        return nullptr;
    }
    loading_.insert(*rel);
    ReadContext ctx(*rel, errors, this);
    // A file with both "object" and "type" is read as an asset, not as a template.
    std::unique_ptr<Asset> asset = j.is_object() && j.contains("object") && !j.contains("type")
                                       ? ReadTemplate(j, ctx)
                                       : ReadAsset(j, ctx);
    loading_.erase(*rel);
    // A non-null asset is not enough: bad fields and OnLoaded report through ctx and still return
    // the object.
    if (!asset || ctx.HasErrors()) {
        failed_.insert(*rel);
        return nullptr;
    }
    asset->path_ = *rel;
    // Taken before the move empties `asset`. The pointer stays valid when the map rehashes,
    // because only the owning pointers are in it.
    const Asset* raw = asset.get();
    cache_.emplace(*rel, std::move(asset));
    return raw;
}

std::unique_ptr<Asset> AssetDatabase::ReadAsset(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("expected an asset {\"type\": \"Name\", fields…} or a template {\"object\": {…}}");
        return nullptr;
    }
    std::string typeName = j["type"].get<std::string>();
    const AssetType* type = TypeRegistry::Get().FindAsset(typeName);
    if (!type) {
        ReadContext::Scope s(ctx, "type");
        ctx.Error(fmt::format("unknown asset type '{}'", typeName));
        return nullptr;
    }
    std::unique_ptr<Asset> asset = type->create();
    asset->path_ = ctx.File();
    // "type" is reserved because it selects the class and would otherwise be reported as an
    // unknown field.
    ReadFields(j, type->cast(asset.get()), *type->fields, ctx, {"type"});
    // OnLoaded is skipped after an error, so it need not cope with half-read fields.
    if (!ctx.HasErrors()) asset->OnLoaded(ctx);
    return asset;
}

// A template is checked by building it once, detached, and throwing the copy away.
std::unique_ptr<Asset> AssetDatabase::ReadTemplate(const Json& j, ReadContext& ctx) {
    // Unknown keys are reported without stopping, so one load can show further problems too.
    for (auto& [key, value] : j.items())
        if (key != "object") {
            ReadContext::Scope s(ctx, key);
            ctx.Error(fmt::format("unknown template key '{}'", key));
        }
    auto tpl = std::make_unique<ObjectTemplate>();
    // Both callers have checked that "object" exists; operator[] on a const Json must not be given
    // a missing key.
    tpl->description_ = j["object"];
    tpl->path_ = ctx.File();
    ReadContext::Scope s(ctx, "object");
    if (!tpl->description_.is_object()) {
        ctx.Error("expected an object description");
        return nullptr;
    }
    // Its own context: the check build resolves only the template's references.
    ReadContext check = ctx.Nested();
    ObjectBuilder builder(Host::Current(), *this, check);
    builder.SetDetached(true);
    builder.Build(tpl->description_, nullptr, nullptr);
    builder.Finish();
    builder.Discard();
    return tpl;
}

const ObjectTemplate* AssetDatabase::LoadTemplate(const std::string& path, ReadContext& ctx) {
    const Asset* a = LoadFile(path, ctx.Errors());
    auto* t = dynamic_cast<const ObjectTemplate*>(a);
    if (!t)
        ctx.Error(a ? fmt::format("'{}' is not an object template", path)
                    : fmt::format("template '{}' could not be loaded", path));
    return t;
}

// `isType` decides whether the asset fits; `type` serves only to name the expected type in the
// message.
const Asset* AssetDatabase::LoadReference(const Json& j, const std::type_info& type, ReadContext& ctx,
                                          const std::function<bool(const Asset*)>& isType) {
    const Asset* a = nullptr;
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        std::string why;
        // Checked here first so that a bad path is reported at the referring field; LoadFile would
        // report it without a position.
        if (!Normalize(path, why)) {
            ctx.Error(why);
            return nullptr;
        }
        a = LoadFile(path, ctx.Errors());
        if (!a) {
            // LoadFile is silent about a path that failed before, so this is what marks each
            // further reference to it as broken.
            ctx.Error(fmt::format("asset '{}' could not be loaded", path));
            return nullptr;
        }
    } else if (j.is_object()) {
        // Inline asset: owned by the database, named after where it was written.
        std::size_t before = ctx.Errors().size();
        std::unique_ptr<Asset> inl =
            j.contains("object") && !j.contains("type") ? ReadTemplate(j, ctx) : ReadAsset(j, ctx);
        // The list may already hold errors from elsewhere, so only its growth tells whether this
        // inline asset failed.
        if (!inl || ctx.Errors().size() != before) return nullptr;
        inl->path_ = ctx.File() + "#" + ctx.Pointer();
        a = inl.get();
        // Stored before the type check, so `a` stays valid for the message below even when the
        // type is wrong.
        inline_.push_back(std::move(inl));
    } else {
        ctx.Error("expected an asset path or an inline asset");
        return nullptr;
    }
    if (!isType(a)) {
        const AssetType* expected = TypeRegistry::Get().AssetOf(type);
        ctx.Error(fmt::format("'{}' is not an asset of type {}", a->AssetPath(),
                              expected ? expected->name : DemangledName(type)));
        return nullptr;
    }
    return a;
}

void AssetDatabase::LogErrors(const std::vector<ContentError>& errors) {
    for (const auto& e : errors) Log::Error(e.Text());
}

}  // namespace engine
