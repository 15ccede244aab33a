/*
 * Sets up a replay as a play run whose options come from the recording. Run reads the log,
 * compares the content fingerprint, restores the recorded save files into a temporary folder, and
 * only then fills in the options and starts PlayRunner. A failure during this setup ends the
 * command with 2 and a line on the error stream, before any play begins.
 */
#include "app/replay/ReplayCommand.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/play/PlayRunner.h"
#include "app/replay/InputLog.h"
#include "app/replay/StateHash.h"

namespace app {

namespace fs = std::filesystem;

namespace {

void Line(std::FILE* err, const std::string& text) {
    if (err) std::fprintf(err, "pathrift replay: %s\n", text.c_str());
}

// A new empty folder, removed with all it holds when the replay is over.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        // mkdtemp replaces the six X's in place, so it needs a writable string. path_ is set only
        // on success; an empty path means that no folder was made.
        std::string pattern = (fs::temp_directory_path(ec) / "pathrift-replay-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object is still
    // using it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

int ReplayCommand::Run(std::FILE* out, std::FILE* err) {
    std::string error;
    auto log = InputLog::Read(options_.file, error);
    if (!log) {
        Line(err, error);
        return 2;
    }
    auto content = StateHash::Content(options_.contentRoot, error);
    if (!content) {
        Line(err, error);
        return 2;
    }
    if (*content != log->contentHash) {
        Line(err, fmt::format("'{}' was recorded with content version {}, but this content is version {}; "
                              "replay it with the content it was recorded with",
                              options_.file.string(), log->contentHash, *content));
        return 2;
    }
    // Declared before the runner and so destroyed after it: the folder is there for the whole run,
    // and the early returns below remove it as well.
    TemporaryFolder saves;
    if (saves.Path().empty()) {
        Line(err, "no temporary folder for the replay's save can be made");
        return 2;
    }
    for (const auto& [name, text] : log->saveFiles) {
        std::ofstream file(saves.Path() / name, std::ios::binary);
        file << text;
        if (!file) {
            Line(err, fmt::format("the recorded save file '{}' cannot be written to '{}'", name,
                                  saves.Path().string()));
            return 2;
        }
    }

    // The content folder and the output format come from this command; what shapes the game comes
    // from the log.
    PlayOptions play;
    play.contentRoot = options_.contentRoot;
    play.saveDirectory = saves.Path();
    play.mode = log->mode;
    play.levels = log->levels;
    play.bot = log->bot;
    play.seed = log->seed;
    play.maxGameMinutes = log->maxGameMinutes;
    play.json = options_.json;
    play.allowFallback = log->allowFallback;
    play.speed = log->speed;
    play.displayWidth = log->displayWidth;
    play.displayHeight = log->displayHeight;
    play.device = log->device;
    play.banner = log->banner;
    // Only a pointer is handed over, so the log must stay alive until the runner is done.
    play.replay = &*log;
    if (auto problem = PlayRunner::CheckOptions(play)) {
        Line(err,
             fmt::format("{}: the recording's options are not valid: {}", options_.file.string(), *problem));
        return 2;
    }
    PlayRunner runner(std::move(play));
    const PlaySummary summary = runner.Run(out, err);
    if (!summary.failure.empty()) Line(err, summary.failure);
    return PlayRunner::ExitStatus(summary);
}

}  // namespace app
