#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a JSON file that people and tools edit (content, saves) without trusting it: only a
// regular file, at most kMaxBytes, nested at most kMaxDepth deep, every parse failure (numbers
// out of range included) reported as text instead of thrown.
class JsonFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxDepth = 200;

    enum class Status {
        Ok,
        Missing,     // no such file
        Unreadable,  // exists but cannot be read as a file: permissions, not a regular file, too large
        Malformed,   // read, but not acceptable JSON
    };

    struct Result {
        Status status = Status::Missing;
        nlohmann::json json;
        std::string problem;  // empty when Ok or Missing
    };

    static Result Read(const std::filesystem::path& path);
    // Parses text with the same depth limit and error reporting as Read.
    static Result Parse(const std::string& text);
    // The deepest nesting of arrays and objects in text (strings skipped), counted without
    // recursion; stops counting past limit.
    static int Depth(const std::string& text, int limit);
};

}  // namespace engine
