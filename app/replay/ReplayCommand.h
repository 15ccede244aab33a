#pragma once
#include <cstdio>
#include <filesystem>

namespace app {

struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path contentRoot;
    bool json = false;
};

// `pathrift replay FILE [--json]`: plays a recording of `pathrift play --record` back with no
// player, from the save files it began from (in a folder of its own, so the user's save is left
// alone), and prints the same per-level report. A recording of another content version is
// refused; a replay that leaves the recording says where and fails.
class ReplayCommand {
public:
    explicit ReplayCommand(ReplayOptions options) : options_(std::move(options)) {}

    // 2 when it could not start; else `play`'s status (0 for a clean run), and 1 when the replay
    // left the recording.
    int Run(std::FILE* out, std::FILE* err);

private:
    ReplayOptions options_;
};

}  // namespace app
