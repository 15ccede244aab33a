#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

// Keyed, typed save entries in named JSON files under the save directory:
//   <dir>/<file>.json = {"<key>": {"<entry type>": {fields…}, …}, …}
// Several record types under one key keep each other. Writes are atomic (temporary file, then
// rename). A corrupt file is reported, moved aside as "<file>.corrupt-N.json" and treated as
// missing, so the next save still succeeds. A file that exists but cannot be read (permissions,
// not a regular file, too large) is an error: it is neither moved nor written over.
class SaveStore {
public:
    static void SetDirectory(const std::filesystem::path& dir);
    static std::filesystem::path Directory();
    static std::filesystem::path FilePath(const std::string& file);
    // Called after each file written, with its path: a browser host copies the saves to the
    // page's lasting storage then. One hook; nullptr removes it.
    using WrittenHook = void (*)(const std::filesystem::path& path);
    static void SetWrittenHook(WrittenHook hook);

    // Why the file cannot be read, when it exists but cannot; nullopt when it is readable or
    // missing (a corrupt file is moved aside on the way, as by any read).
    static std::optional<std::string> Problem(const std::string& file);

    static bool HasKey(const std::string& key, const std::string& file);
    static bool HasEntry(const std::string& key, const std::string& type, const std::string& file);
    static std::optional<nlohmann::json> ReadEntry(const std::string& key, const std::string& type,
                                                   const std::string& file);
    static bool WriteEntry(const std::string& key, const std::string& type, const nlohmann::json& value,
                           const std::string& file);

    // Records described by Describe; T::kSaveType names the entry type.
    template <class T>
    static bool Save(const std::string& key, const T& record, const std::string& file) {
        return WriteEntry(key, T::kSaveType, WriteRecord(record), file);
    }
    // The stored record, or nullopt when there is none; fields that cannot be read keep their
    // defaults and are reported.
    template <class T>
    static std::optional<T> Load(const std::string& key, const std::string& file) {
        auto j = ReadEntry(key, T::kSaveType, file);
        if (!j) return std::nullopt;
        T record{};
        ReadSaved(*j, &record, FieldsOf<T>(), file);
        return record;
    }

private:
    struct FileRead {
        std::optional<nlohmann::json> json;  // the file's object; nullopt when missing or unusable
        std::optional<std::string> problem;  // set when the file exists but cannot be read
    };
    static FileRead ReadFile(const std::string& file);
    // The file's object, logging a read problem.
    static std::optional<nlohmann::json> ReadAll(const std::string& file);
    static void ReadSaved(const nlohmann::json& j, void* record, const std::vector<FieldInfo>& fields,
                          const std::string& file);
};

}  // namespace engine
