/*
 * Builds an InputLog in memory while the game runs and writes it once, in Finish. The constructor
 * takes the options, the content fingerprint and the save texts; the Attach overloads hook
 * callbacks that append inputs as they happen, and AfterStep and LevelEnded add checkpoints and
 * reports. Inputs and checkpoints are stamped with the same frame counter that ReplayPlayer later
 * compares against.
 */
#include "app/replay/InputRecorder.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "app/bots/DirectCallFallback.h"
#include "app/bots/FieldFinger.h"
#include "app/bots/TouchScreen.h"
#include "app/play/PlayReport.h"
#include "app/replay/StateHash.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The save folder's files the game reads: its JSON files, without the copies of corrupt ones.
std::string ReadSaveFiles(const fs::path& dir, std::map<std::string, std::string>& files) {
    std::error_code ec;
    // A save folder that does not exist is an empty start, not a problem.
    if (!fs::exists(dir, ec)) return {};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || it->path().extension() != ".json" ||
            name.find(".corrupt-") != std::string::npos)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in && !in.eof()) return fmt::format("save file '{}' cannot be read", it->path().string());
        files[name] = text.str();
    }
    // A listing error ends the loop just as reaching the end does, so only the error code tells a
    // full listing from a partial one.
    if (ec) return fmt::format("save folder '{}' cannot be listed: {}", dir.string(), ec.message());
    return {};
}

}  // namespace

InputRecorder::InputRecorder(const PlayOptions& options) : file_(options.recordFile) {
    log_.mode = options.mode;
    log_.seed = options.seed;
    log_.bot = options.bot;
    log_.levels = options.levels;
    log_.maxGameMinutes = options.maxGameMinutes;
    log_.allowFallback = options.allowFallback;
    log_.speed = options.speed;
    log_.displayWidth = options.displayWidth;
    log_.displayHeight = options.displayHeight;
    log_.device = options.device;
    log_.banner = options.banner;
    std::string error;
    if (auto hash = StateHash::Content(options.contentRoot, error))
        log_.contentHash = *hash;
    else
        problem_ = error;
    // The first problem is kept: the save files are read only if the content could be
    // fingerprinted.
    if (problem_.empty()) problem_ = ReadSaveFiles(engine::SaveStore::Directory(), log_.saveFiles);
}

void InputRecorder::Attach(TouchScreen& screen, DirectCallFallback& fallback) {
    // The callbacks hold this recorder's address, so it must stay alive and in place for as long
    // as the screen or the fallback may call them.
    screen.onTap = [this](glm::vec2 at) {
        log_.inputs.push_back({engine::Time::FrameCount(), "tap", at, {}});
    };
    fallback.onCall = [this](const std::string& call, const std::string& unit) {
        // The call's name itself becomes the kind, which ReplayPlayer matches to pick the call to
        // repeat.
        log_.inputs.push_back({engine::Time::FrameCount(), call, {}, unit});
    };
}

void InputRecorder::Attach(FieldFinger& finger) {
    finger.onTap = [this](glm::vec2 at) {
        log_.inputs.push_back({engine::Time::FrameCount(), "tap", at, {}});
    };
    finger.onDrag = [this](glm::vec2 from, glm::vec2 to, int moveFrames) {
        log_.inputs.push_back({engine::Time::FrameCount(), "drag", from, {}, to, moveFrames});
    };
}

void InputRecorder::AfterStep() {
    const auto second = static_cast<long>(std::floor(engine::Time::Now()));
    // Only the first step in a new whole second passes: steps at 0.98, 1.01 and 1.50 s give one
    // checkpoint, at 1.01. A jump from 1.9 to 3.1 s also gives just one.
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    log_.checkpoints.push_back({engine::Time::FrameCount(), StateHash::Game()});
}

void InputRecorder::LevelEnded(const LevelResult& level) {
    log_.levelReports.push_back(PlayReport::LevelJson(level));
}

std::optional<std::string> InputRecorder::Finish(long frames) {
    log_.frames = frames;
    if (auto problem = log_.Write(file_)) return "--record: " + *problem;
    return std::nullopt;
}

}  // namespace app
