/*
 * Turns a file or a text into a Result without letting a failure escape as an exception from the
 * parser or the file queries. Read checks kind and size before opening the file, then hands the
 * whole text to Parse, which checks nesting with Depth before the parser sees it.
 */
#include "engine/core/JsonFile.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

JsonFile::Result JsonFile::Read(const fs::path& path) {
    Result r;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);  // follows links: a link to a device is not a file
    // A file that does not exist keeps the default status, Missing, with no problem text; other
    // errors from the query become Unreadable.
    if (ec || !fs::exists(st)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            r.status = Status::Unreadable;
            r.problem = ec.message();
        }
        return r;
    }
    r.status = Status::Unreadable;
    if (!fs::is_regular_file(st)) {
        r.problem = "not a regular file";
        return r;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        r.problem = ec.message();
        return r;
    }
    if (size > kMaxBytes) {
        r.problem = fmt::format("larger than {} bytes", kMaxBytes);
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.problem = std::error_code(errno, std::generic_category()).message();
        return r;
    }
    std::stringstream buffer;
    // An empty file inserts nothing, which sets the fail bit on buffer and not on in, so it goes
    // on to Parse and comes back Malformed.
    buffer << in.rdbuf();
    if (in.bad()) {
        r.problem = "read failed";
        return r;
    }
    return Parse(buffer.str());
}

JsonFile::Result JsonFile::Parse(const std::string& text) {
    Result r;
    r.status = Status::Malformed;
    if (Depth(text, kMaxDepth) > kMaxDepth) {
        r.problem = fmt::format("nested deeper than {} levels", kMaxDepth);
        return r;
    }
    try {
        r.json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        r.problem = e.what();
        return r;
    }
    r.status = Status::Ok;
    return r;
}

int JsonFile::Depth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Past the limit the exact depth no longer matters, so the result is then limit + 1.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
