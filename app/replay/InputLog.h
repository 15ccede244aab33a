#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// A recorded run of `pathrift play`, stored as JSON lines: first what the run was started with
// (content version, seed, player, options, the save files it began from), then in frame order
// every input the player gave (a tap, or a call of the game's entry points by the fallback), a
// fingerprint of the game every second of game time, each finished level's report, and last
// the frame count.
class InputLog {
public:
    static constexpr int kFormat = 1;

    struct Input {
        long frame = 0;
        std::string kind;   // "tap", or the fallback's call: "start", "deploy", "continue"
        glm::vec2 at{0.f};  // the tap's screen point
        std::string unit;   // a deploy call's unit asset
        bool operator==(const Input&) const = default;
    };
    struct Checkpoint {
        long frame = 0;
        std::uint64_t hash = 0;
        bool operator==(const Checkpoint&) const = default;
    };

    std::string contentHash;
    unsigned seed = 1;
    std::string bot;
    int levels = 1;
    double maxGameMinutes = 10.0;
    bool allowFallback = true;
    int speed = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    std::map<std::string, std::string> saveFiles;  // file name in the save folder → its text

    std::vector<Input> inputs;
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> levelReports;  // each level's JSON report, as `play --json` prints it
    long frames = 0;

    std::string Lines() const;
    // Either the log, or why not in `error`: "<where>:<line>: <what>".
    static std::optional<InputLog> Parse(std::string_view text, const std::string& where, std::string& error);

    // Atomically (temporary file, then rename); the problem as one line, nullopt when written.
    std::optional<std::string> Write(const std::filesystem::path& file) const;
    static std::optional<InputLog> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace app
