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
// (content version, mode, seed, player, options, the save files it began from), then in frame
// order every input the player gave (a tap; a call of the game's entry points by the lane
// fallback; a field player's drag), a
// fingerprint of the game every second of game time, each finished level's report, and last
// the frame count.
class InputLog {
public:
    static constexpr int kFormat = 1;

    struct Input {
        long frame = 0;
        std::string kind;    // "tap", "drag", or the fallback's call: "start", "deploy", "continue"
        glm::vec2 at{0.f};   // the tap's screen point, where a drag presses
        std::string unit;    // a deploy call's unit asset
        glm::vec2 to{0.f};   // where a drag lifts
        int moveFrames = 0;  // a drag's frames of moving
        bool operator==(const Input&) const = default;
    };
    struct Checkpoint {
        long frame = 0;
        std::uint64_t hash = 0;
        bool operator==(const Checkpoint&) const = default;
    };

    std::string contentHash;
    std::string mode = "lane";  // "lane" or "field"
    unsigned seed = 1;
    std::string bot;
    int levels = 1;
    double maxGameMinutes = 10.0;
    bool allowFallback = true;
    int speed = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    std::string device;  // the phone the run was played on, empty: none (then not written)
    int banner = 0;      // pixels of its banner advertisement, 0: none (then not written)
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
