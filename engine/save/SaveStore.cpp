/*
 * Each save file is read whole for a lookup and rewritten whole for a change; nothing is cached
 * between calls. ReadFile sorts the outcome into an object, nothing, or a problem, and both
 * lookups and writes go through it. WriteEntry merges one entry into what it read and swaps the
 * new file in by renaming. The directory and the hook are shared by the whole process.
 */
#include "engine/save/SaveStore.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// A static inside a function is created on first use, so code running during static initialisation
// can call this too.
fs::path& Configured() {
    static fs::path dir;
    return dir;
}

SaveStore::WrittenHook& Hook() {
    static SaveStore::WrittenHook hook = nullptr;
    return hook;
}

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
fs::path DefaultDirectory() {
    if (const char* env = std::getenv("PATHRIFT_SAVE_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pathrift";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/pathrift";
    return "saves";
}

// Moves a bad file aside under a name no earlier backup uses.
fs::path MoveAside(const fs::path& path, const std::string& file) {
    // With corrupt-1 and corrupt-2 present, the file becomes corrupt-3. An empty path tells the
    // caller that the rename failed.
    for (int n = 1;; ++n) {
        fs::path backup = path.parent_path() / fmt::format("{}.corrupt-{}.json", file, n);
        std::error_code ec;
        if (fs::exists(backup, ec)) continue;
        fs::rename(path, backup, ec);
        return ec ? fs::path() : backup;
    }
}
}  // namespace

void SaveStore::SetWrittenHook(WrittenHook hook) {
    Hook() = hook;
}

void SaveStore::SetDirectory(const fs::path& dir) {
    Configured() = dir;
}

fs::path SaveStore::Directory() {
    // Setting an empty directory therefore brings the default back.
    return Configured().empty() ? DefaultDirectory() : Configured();
}

fs::path SaveStore::FilePath(const std::string& file) {
    return Directory() / (file + ".json");
}

SaveStore::FileRead SaveStore::ReadFile(const std::string& file) {
    fs::path path = FilePath(file);
    JsonFile::Result r = JsonFile::Read(path);
    // Valid JSON such as [1, 2] has no keys to look up, so it is handled like a file that does not
    // parse.
    if (r.status == JsonFile::Status::Ok && !r.json.is_object()) {
        r.status = JsonFile::Status::Malformed;
        r.problem = "it does not hold a JSON object";
    }
    switch (r.status) {
        case JsonFile::Status::Ok:
            return {std::move(r.json), {}};
        case JsonFile::Status::Missing:
            // Neither member is set: a missing file is a normal first run, not a problem.
            return {};
        case JsonFile::Status::Unreadable:
            // The progress may be fine behind a permission problem: never move it or write over it.
            return {std::nullopt, fmt::format("Save file '{}' cannot be read ({}); it is left as it is",
                                              path.string(), r.problem)};
        case JsonFile::Status::Malformed:
            break;
    }
    fs::path backup = MoveAside(path, file);
    Log::Error(fmt::format("Save file '{}' is corrupt ({}); {} and treated as missing", path.string(),
                           r.problem,
                           backup.empty() ? std::string("it could not be moved aside")
                                          : fmt::format("kept as '{}'", backup.string())));
    return {};
}

std::optional<std::string> SaveStore::Problem(const std::string& file) {
    return ReadFile(file).problem;
}

std::optional<Json> SaveStore::ReadAll(const std::string& file) {
    FileRead r = ReadFile(file);
    if (r.problem) Log::Error(*r.problem);
    return std::move(r.json);
}

// True even when the key's value is not an object, a case in which ReadEntry finds nothing.
bool SaveStore::HasKey(const std::string& key, const std::string& file) {
    auto j = ReadAll(file);
    return j && j->contains(key);
}

bool SaveStore::HasEntry(const std::string& key, const std::string& type, const std::string& file) {
    return ReadEntry(key, type, file).has_value();
}

std::optional<Json> SaveStore::ReadEntry(const std::string& key, const std::string& type,
                                         const std::string& file) {
    auto j = ReadAll(file);
    if (!j) return std::nullopt;
    auto k = j->find(key);
    if (k == j->end() || !k->is_object()) return std::nullopt;
    auto e = k->find(type);
    if (e == k->end()) return std::nullopt;
    return *e;
}

bool SaveStore::WriteEntry(const std::string& key, const std::string& type, const Json& value,
                           const std::string& file) {
    FileRead old = ReadFile(file);
    // Going on would replace the whole file with this one entry and lose the others, so the write
    // stops before it touches the disk.
    if (old.problem) {
        Log::Error(*old.problem + "; nothing was saved");
        return false;
    }
    Json all = old.json.value_or(Json::object());
    // Indexing an absent key creates a null, which this turns into an object; a value of another
    // kind is replaced. Writing type y under a in {"a": {"x": 1}} keeps x beside y.
    if (!all[key].is_object()) all[key] = Json::object();
    all[key][type] = value;
    fs::path path = FilePath(file);
    // The temporary file sits beside the real one, so the rename stays within one directory.
    fs::path tmp = path;
    tmp += ".tmp";
    std::error_code ec;
    // An error here is not checked, because opening the file then fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    // A link left at the temporary name would take the write somewhere else.
    if (fs::is_symlink(fs::symlink_status(tmp, ec))) fs::remove(tmp, ec);
    {
        // Cleared so that an older error is not reported as the reason for this write.
        errno = 0;
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << all.dump(2) << '\n';
        // Flushing and closing can both fail, for example on a full disk, so the stream is tested
        // after them and before the old file is replaced.
        out.flush();
        if (out) out.close();
        if (!out) {
            // The stream keeps no reason; the failing call left it in errno.
            const int why = errno;
            Log::Error(fmt::format(
                "Save file '{}' could not be written: {}; the old file is kept", tmp.string(),
                why ? std::error_code(why, std::generic_category()).message() : std::string("write failed")));
            // Only a file of ours: the blocked path may be someone's folder.
            if (fs::is_regular_file(fs::symlink_status(tmp, ec))) fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::Error(fmt::format("Save file '{}' could not be replaced: {}; the old file is kept",
                               path.string(), ec.message()));
        fs::remove(tmp, ec);
        return false;
    }
    // Runs only once the new file is in place under its final name.
    if (Hook()) Hook()(path);
    return true;
}

// The record must be of the type the fields describe, since void* carries no type to check.
void SaveStore::ReadSaved(const Json& j, void* record, const std::vector<FieldInfo>& fields,
                          const std::string& file) {
    // Fields of a later version are ignored; fields that cannot be read keep their defaults.
    std::vector<ContentError> errors;
    ReadContext ctx(FilePath(file).filename().string(), errors, nullptr);
    if (!j.is_object()) {
        Log::Error(
            fmt::format("Save file '{}': entry is not an object; defaults used", FilePath(file).string()));
        return;
    }
    // Only keys that match a field are passed on, so ReadFields does not meet the unknown ones.
    Json known = Json::object();
    for (auto& [k, v] : j.items())
        for (auto& f : fields)
            if (f.name == k) known[k] = v;
    ReadFields(known, record, fields, ctx);
    for (auto& e : errors)
        Log::Error(fmt::format("Save file '{}': {}: {}; the default is used", FilePath(file).string(),
                               e.pointer, e.message));
}

}  // namespace engine
