/*
 * Turns a recorded run into text, one JSON object per line, and back. Lines writes a header, then
 * inputs and fingerprints in frame order, the level reports and an end line; Write puts that text
 * on disk. Read loads a file and passes it to Parse, which gives the first non-blank line to
 * ReadHeader and the rest to ReadEntry. Those two throw BadLine, and Parse turns it into a message
 * with file and line number. Writer and reader share key names by hand, so a changed key must be
 * changed on both sides.
 */
#include "app/replay/InputLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A line that is not what a log holds; caught per line and reported with its place.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into `j`, which must outlive it.
const Json& Field(const Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw BadLine(fmt::format("'{}' is missing", name));
    return *it;
}

// Reads a value without the library's silent conversions, so 1.5 or true is refused where a whole
// number is due. bool must be tested before the integer branch because it counts as an integral
// type too.
template <class T>
T Get(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw BadLine(fmt::format("'{}' must be true or false", name));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) throw BadLine(fmt::format("'{}' must be a string", name));
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) throw BadLine(fmt::format("'{}' must be a whole number", name));
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each is compared in its own type. For an int, 3000000000 is refused as above 2147483647;
        // for an unsigned, -1 is refused as below 0.
        if (v.is_number_unsigned()
                ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                : v.get<std::int64_t>() < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                      v.get<std::int64_t>() > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            throw BadLine(fmt::format("'{}' is out of range", name));
    } else {
        if (!v.is_number()) throw BadLine(fmt::format("'{}' must be a number", name));
    }
    return v.get<T>();
}

// The size is tested before the elements, because indexing past the end of a const JSON array is
// undefined.
glm::vec2 Point(const Json& j, const char* name) {
    const Json& at = Field(j, name);
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
        throw BadLine(fmt::format("'{}' must be [x, y]", name));
    return {at[0].get<float>(), at[1].get<float>()};
}

// An indent of -1 keeps the object on one line, and line breaks inside strings are escaped, so a
// save text of many lines still takes one line of the log. Bytes that are not valid UTF-8 are
// replaced, where the default handler would throw.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ReadHeader(const Json& j, InputLog& log) {
    if (!j.contains("replay"))
        throw BadLine("this is not a recording of `pathrift play --record` (no 'replay' header)");
    // Checked before the other fields, so a recording of another format is named as such instead
    // of failing on some missing key.
    const int format = Get<int>(j, "replay");
    if (format != InputLog::kFormat)
        throw BadLine(fmt::format("recording format {} is not the one this build reads ({})", format,
                                  InputLog::kFormat));
    log.contentHash = Get<std::string>(j, "content_hash");
    // Recordings from before the field mode hold no mode: they are lane runs.
    log.mode = j.contains("mode") ? Get<std::string>(j, "mode") : std::string("lane");
    // The mode has to be settled here, since ReadEntry decides by it whether drags and calls are
    // allowed.
    if (log.mode != "lane" && log.mode != "field")
        throw BadLine(fmt::format("mode '{}' is not lane or field", log.mode));
    log.seed = Get<unsigned>(j, "seed");
    log.bot = Get<std::string>(j, "bot");
    log.levels = Get<int>(j, "levels");
    log.maxGameMinutes = Get<double>(j, "max_game_minutes");
    log.allowFallback = Get<bool>(j, "fallback");
    log.speed = Get<int>(j, "speed");
    log.displayWidth = Get<int>(j, "display_width");
    log.displayHeight = Get<int>(j, "display_height");
    // Written only for runs on a device or with a banner.
    if (j.contains("device")) log.device = Get<std::string>(j, "device");
    if (j.contains("banner")) log.banner = Get<int>(j, "banner");
    const Json& save = Field(j, "save");
    if (!save.is_object()) throw BadLine("'save' must be an object of file names and texts");
    for (const auto& [name, text] : save.items()) {
        // Only plain names: a recording must not write outside the folder it is replayed in.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name == "." || name == "..")
            throw BadLine(fmt::format("save file name '{}' is not a plain file name", name));
        if (!text.is_string()) throw BadLine(fmt::format("save file '{}' must be a string", name));
        log.saveFiles[name] = text.get<std::string>();
    }
}

// The kind of a line follows from the keys it holds. End and level lines have no 'frame', so they
// are handled before it is required.
void ReadEntry(const Json& j, InputLog& log) {
    if (j.contains("end")) {
        log.frames = Get<long>(j, "frames");
        return;
    }
    if (j.contains("level")) {
        if (!j["level"].is_object()) throw BadLine("'level' must be an object");
        // Dumped anew, so spacing in the file does not matter; key order is kept, which gives the
        // compact form PlayReport::LevelJson produces.
        log.levelReports.push_back(Dump(j["level"]));
        return;
    }
    const long frame = Get<long>(j, "frame");
    if (frame < 0) throw BadLine("'frame' must not be negative");
    // The later of the last input and the last fingerprint. After an input at 12 and a hash at 10
    // this is 12: frame 11 is refused, while another entry at 12 is fine, as one frame can hold
    // several. This keeps both lists sorted, which the merge in Lines relies on.
    const long last = std::max({log.inputs.empty() ? 0L : log.inputs.back().frame,
                                log.checkpoints.empty() ? 0L : log.checkpoints.back().frame});
    if (frame < last) throw BadLine(fmt::format("frame {} comes after frame {}", frame, last));
    if (j.contains("tap")) {
        log.inputs.push_back({frame, "tap", Point(j, "tap"), {}});
    } else if (j.contains("drag")) {
        if (log.mode != "field") throw BadLine("a drag is a field player's input; this is a lane recording");
        const int moveFrames = Get<int>(j, "frames");
        if (moveFrames < 1) throw BadLine("'frames' of a drag must be at least 1");
        log.inputs.push_back({frame, "drag", Point(j, "drag"), {}, Point(j, "to"), moveFrames});
    } else if (j.contains("call")) {
        if (log.mode != "lane") throw BadLine("a field recording holds no fallback calls");
        const auto call = Get<std::string>(j, "call");
        // The name is stored as the input's kind, next to "tap" and "drag", so a call under one of
        // those names would be written back as the wrong sort of line.
        if (call != "start" && call != "deploy" && call != "continue")
            throw BadLine(fmt::format("call '{}' is not start, deploy or continue", call));
        log.inputs.push_back(
            {frame, call, {}, call == "deploy" ? Get<std::string>(j, "unit") : std::string()});
    } else if (j.contains("hash")) {
        const auto hex = Get<std::string>(j, "hash");
        std::size_t used = 0;
        std::uint64_t value = 0;
        try {
            value = std::stoull(hex, &used, 16);
        } catch (const std::exception&) {
            // Reached when no digits can be read or the value overflows. Parse does not catch
            // these exceptions, so zero is left for the check below to refuse.
            used = 0;
        }
        // The length check refuses short and empty texts, and `used` refuses trailing junk: twelve
        // zeros followed by 12zz has 16 characters, but reading stops after 14.
        if (hex.size() != 16 || used != hex.size())
            throw BadLine(fmt::format("hash '{}' is not 16 hex digits", hex));
        log.checkpoints.push_back({frame, value});
    } else {
        throw BadLine("a line must hold a tap, a drag, a call, a hash, a level or the end");
    }
}

}  // namespace

std::string InputLog::Lines() const {
    std::string out;
    auto line = [&](const Json& j) {
        out += Dump(j);
        out += '\n';
    };
    Json header;
    header["replay"] = kFormat;
    header["content_hash"] = contentHash;
    header["mode"] = mode;
    header["seed"] = seed;
    header["bot"] = bot;
    header["levels"] = levels;
    header["max_game_minutes"] = maxGameMinutes;
    header["fallback"] = allowFallback;
    header["speed"] = speed;
    header["display_width"] = displayWidth;
    header["display_height"] = displayHeight;
    // Left out at their defaults; ReadHeader treats both keys as optional.
    if (!device.empty()) header["device"] = device;
    if (banner != 0) header["banner"] = banner;
    header["save"] = Json::object();
    for (const auto& [name, text] : saveFiles) header["save"][name] = text;
    line(header);
    // Inputs and fingerprints merged in frame order; a frame's inputs come before its fingerprint.
    std::size_t c = 0;
    for (const auto& input : inputs) {
        // The strict comparison holds back a fingerprint of the input's own frame. Inputs at 6 and
        // 12 with hashes at 6 and 10 come out as input 6, hash 6, hash 10, input 12.
        for (; c < checkpoints.size() && checkpoints[c].frame < input.frame; ++c)
            line({{"frame", checkpoints[c].frame}, {"hash", fmt::format("{:016x}", checkpoints[c].hash)}});
        Json j{{"frame", input.frame}};
        if (input.kind == "tap") {
            // The float is widened to a double and printed with enough digits to read back
            // exactly, so a replayed tap lands on the same point.
            j["tap"] = {input.at.x, input.at.y};
        } else if (input.kind == "drag") {
            j["drag"] = {input.at.x, input.at.y};
            j["to"] = {input.to.x, input.to.y};
            j["frames"] = input.moveFrames;
        } else {
            j["call"] = input.kind;
            if (input.kind == "deploy") j["unit"] = input.unit;
        }
        line(j);
    }
    // Fingerprints from the last input's frame onwards are still waiting here.
    for (; c < checkpoints.size(); ++c)
        line({{"frame", checkpoints[c].frame}, {"hash", fmt::format("{:016x}", checkpoints[c].hash)}});
    // Parsed first so that the report nests as an object; as a plain string it would be quoted,
    // and ReadEntry would refuse it.
    for (const auto& report : levelReports) line({{"level", Json::parse(report)}});
    // Written last, so that Parse can tell a complete recording from one that was cut short.
    line({{"end", true}, {"frames", frames}});
    return out;
}

std::optional<InputLog> InputLog::Parse(std::string_view text, const std::string& where, std::string& error) {
    InputLog log;
    bool header = false, ended = false;
    std::size_t lineNumber = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // For a last line without a newline this goes one past the end, which also stops the loop.
        start = end + 1;
        // Blank lines are counted before they are skipped, so the reported number matches what an
        // editor shows.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        try {
            if (ended) throw BadLine("nothing may follow the end line");
            const Json j = Json::parse(line);
            if (!j.is_object()) throw BadLine("a line must be a JSON object");
            if (!header) {
                ReadHeader(j, log);
                header = true;
            } else {
                ReadEntry(j, log);
                // Entries after this are refused, though blank lines may still follow.
                ended = j.contains("end");
            }
        } catch (const Json::exception& e) {
            error = fmt::format("{}:{}: not JSON: {}", where, lineNumber, e.what());
            return std::nullopt;
        } catch (const BadLine& e) {
            error = fmt::format("{}:{}: {}", where, lineNumber, e.what());
            return std::nullopt;
        }
    }
    if (!header) {
        error = fmt::format("{}: empty, not a recording", where);
        return std::nullopt;
    }
    // Without the end line the frame count is unknown too, so a partial log is refused as a whole.
    if (!ended) {
        error = fmt::format("{}: the recording is cut short (no end line)", where);
        return std::nullopt;
    }
    return log;
}

std::optional<std::string> InputLog::Write(const fs::path& file) const {
    // The text goes to a neighbouring file first and is renamed at the end, so a failed write
    // leaves an existing recording untouched. The inner block closes the stream before the rename,
    // which some systems refuse on an open file.
    const fs::path temporary = file.string() + ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fmt::format("'{}' cannot be written: {}", file.string(), std::strerror(errno));
        out << Lines();
        // A full disk may show only once the buffer is written out, so the check has to come after
        // the flush.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return fmt::format("'{}' could not be written in full", file.string());
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return fmt::format("'{}' cannot be written: {}", file.string(), ec.message());
    }
    return std::nullopt;
}

std::optional<InputLog> InputLog::Read(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("'{}' is not a file", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened is caught here. An empty one sets the failure on `text`
    // instead, so it passes on to Parse, which reports it as empty.
    if (!in && !in.eof()) {
        error = fmt::format("'{}' cannot be read", file.string());
        return std::nullopt;
    }
    return Parse(text.str(), file.string(), error);
}

}  // namespace app
