// The pathrift command: runs the game headless and checks content.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/balance/BalanceCommand.h"
#include "app/balance/BalanceTargets.h"
#include "app/content/ContentCheck.h"
#include "app/content/ContentRefresh.h"
#include "app/pictures/FrameRecorder.h"
#include "app/pictures/ShotCommand.h"
#include "app/play/PlayRunner.h"
#include "app/window/WindowCommand.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

fs::path DefaultContentRoot() {
    if (const char* env = std::getenv("PATHRIFT_CONTENT"); env && *env) return env;
    if (fs::is_directory("content")) return "content";
    return PATHRIFT_SOURCE_CONTENT;
}

void PrintLog() {
    for (const auto& e : engine::Log::Entries())
        std::printf("[%s] %s\n", engine::Log::LevelName(e.level), e.text.c_str());
    engine::Log::Clear();
}

int Run(const fs::path& content, int frames, const std::string& scene) {
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    if (!host.Scenes().LoadScene(scene)) {
        PrintLog();
        return 1;
    }
    for (int i = 0; i < frames; ++i) host.Step(1.f / 60.f);
    PrintLog();
    std::printf("ran %d frames (%.2f s of game time), %zu objects in %d scene(s)\n", frames,
                engine::Time::Now(), host.ObjectCount(), host.Scenes().SceneCount());
    return engine::Log::Count(engine::LogLevel::Error) > 0 ? 1 : 0;
}

int Check(const fs::path& content) {
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    app::BalanceTargets::Register();
    std::size_t files = 0;
    auto errors = app::CheckAllContent(files);
    // Editor-computed fields must be what `content refresh` would write.
    auto computed = app::RefreshComputedFields(false);
    for (auto& list : {computed.errors, computed.stale})
        for (const auto& e : list)
            if (std::none_of(errors.begin(), errors.end(),
                             [&](const auto& x) { return x.Text() == e.Text(); }))
                errors.push_back(e);
    for (const auto& e : errors) std::printf("%s\n", e.Text().c_str());
    if (errors.empty())
        std::printf("content OK: %zu files checked\n", files);
    else
        std::printf("%zu error(s) in %zu files checked\n", errors.size(), files);
    return errors.empty() ? 0 : 1;
}

int Refresh(const fs::path& content) {
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    app::BalanceTargets::Register();
    auto report = app::RefreshComputedFields(true);
    for (const auto& e : report.errors) std::printf("%s\n", e.Text().c_str());
    for (const auto& file : report.rewritten) std::printf("wrote content/%s\n", file.c_str());
    std::printf("%zu field(s) refreshed in %zu file(s)\n", report.stale.size(), report.rewritten.size());
    return report.errors.empty() ? 0 : 1;
}

int Window(app::WindowOptions options, const std::string& size) {
    if (auto problem = app::WindowCommand::ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "pathrift window: %s\n", problem->c_str());
        return 2;
    }
    app::WindowCommand window(std::move(options));
    return window.Run(stderr);
}

// Where `play` also writes pictures of the game.
struct FrameOptions {
    std::string folder;
    double every = 1.0;
    std::string size = "1080x1920";
};

int Play(app::PlayOptions options, const FrameOptions& frames) {
    if (auto problem = app::PlayRunner::CheckOptions(options)) {
        std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
        return 2;
    }
    auto size = app::FrameRecorder::ParseSize(frames.size);
    if (!size) {
        std::fprintf(stderr, "pathrift play: --size must be WxH between 16 and 8192 (got '%s')\n",
                     frames.size.c_str());
        return 2;
    }
    if (!frames.folder.empty()) {
        std::error_code ec;
        fs::create_directories(frames.folder, ec);
        if (ec || !fs::is_directory(frames.folder)) {
            std::fprintf(stderr, "pathrift play: --frames-dir '%s' cannot be created\n",
                         frames.folder.c_str());
            return 2;
        }
    }
    const fs::path saveDir =
        options.saveDirectory.empty() ? engine::SaveStore::Directory() : options.saveDirectory;
    if (auto problem = app::PlayRunner::PrepareSaveDirectory(saveDir)) {
        std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
        return 2;
    }
    options.saveDirectory = saveDir;
    app::FrameRecorder recorder;
    if (!frames.folder.empty()) {
        options.displayWidth = size->first;
        options.displayHeight = size->second;
    }
    app::PlayRunner runner(std::move(options));
    if (!frames.folder.empty()) {
        if (auto problem = recorder.Open(size->first, size->second)) {
            std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
            return 1;
        }
        recorder.RecordEvery(frames.folder, frames.every);
        runner.afterFrame.Add(engine::DelegateKey::Explicit(&recorder), [&] {
            if (!recorder.AfterFrame()) runner.Stop();
        });
    }
    int status = app::PlayRunner::ExitStatus(runner.Run(stdout, stderr));
    if (!recorder.LastError().empty()) {
        std::fprintf(stderr, "pathrift play: %s\n", recorder.LastError().c_str());
        return 1;
    }
    return status;
}

int Shot(app::ShotOptions options, const std::string& size) {
    auto parsed = app::FrameRecorder::ParseSize(size);
    if (!parsed) {
        std::fprintf(stderr, "pathrift shot: --size must be WxH between 16 and 8192 (got '%s')\n",
                     size.c_str());
        return 2;
    }
    options.width = parsed->first;
    options.height = parsed->second;
    if (auto problem = app::ShotCommand::CheckOptions(options)) {
        std::fprintf(stderr, "pathrift shot: %s\n", problem->c_str());
        return 2;
    }
    if (!options.play.saveDirectory.empty()) {
        if (auto problem = app::PlayRunner::PrepareSaveDirectory(options.play.saveDirectory)) {
            std::fprintf(stderr, "pathrift shot: %s\n", problem->c_str());
            return 2;
        }
    }
    app::ShotCommand shot(std::move(options));
    return shot.Run(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Pathrift: the lane-battle game, headless"};
    cli.require_subcommand(1);
    std::string contentDir;
    cli.add_option("--content", contentDir, "Content folder (default: ./content or the source tree's)");

    int frames = 600;
    std::string scene = "Main";
    auto* run = cli.add_subcommand("run", "Load the main scene and step it headless at 1/60 s");
    run->add_option("--frames", frames, "Frames to run")->check(CLI::Range(0, 100000000));
    run->add_option("--scene", scene, "Scene to load");
    auto* check = cli.add_subcommand("check", "Load every content file and report each error");
    auto* content = cli.add_subcommand("content", "Content tools");
    content->require_subcommand(1);
    auto* refresh = content->add_subcommand("refresh",
                                            "Compute the editor-computed fields (level lanes and bases, "
                                            "spawner times and energy) into the files");

    app::PlayOptions play;
    std::string saveDir;
    auto* playCmd =
        cli.add_subcommand("play", "Play levels headless with a built-in player that taps the screen");
    playCmd->add_option("--levels", play.levels, "Levels to play")->check(CLI::Range(1, 1000000));
    playCmd->add_option("--bot", play.bot, "Player: greedy, idle or random")
        ->check(CLI::IsMember({"greedy", "idle", "random"}));
    playCmd->add_option("--seed", play.seed, "Seed of the random player and of the engine");
    playCmd->add_option("--save-dir", saveDir,
                        "Folder of the save file (default: PATHRIFT_SAVE_DIR or the user's data folder)");
    playCmd
        ->add_option("--max-game-minutes", play.maxGameMinutes,
                     "A level running longer ends the run as a timeout")
        ->check(CLI::PositiveNumber);
    playCmd->add_flag("--json", play.json, "One JSON object per finished level, then a summary object");
    playCmd->add_flag("!--no-fallback", play.allowFallback,
                      "Fail instead of calling the game directly where tapping has no effect");

    FrameOptions frameOptions;
    playCmd->add_option("--frames-dir", frameOptions.folder,
                        "Also write numbered PNG frames of the game into this folder");
    playCmd
        ->add_option("--frame-every", frameOptions.every,
                     "Seconds of game between frames (with --frames-dir)")
        ->check(CLI::PositiveNumber);
    playCmd->add_option("--size", frameOptions.size, "Frame size WxH (with --frames-dir)");

    app::BalanceOptions balance;
    std::string balanceLevels, balanceBots = "greedy,random,idle";
    auto* balanceCmd = cli.add_subcommand(
        "balance", "Play each level with each bot over several seeds and write a report with charts");
    balanceCmd->add_option("--mode", balance.mode, "Game mode: lane or field")
        ->check(CLI::IsMember({"lane", "field"}));
    balanceCmd->add_option("--levels", balanceLevels, "Levels A-B (default: every level of the mode)");
    balanceCmd->add_option("--bots", balanceBots, "Players, comma separated: greedy,random,idle");
    balanceCmd->add_option("--seeds", balance.seeds, "Seeds per level and bot")->check(CLI::Range(1, 10000));
    balanceCmd->add_option("--jobs", balance.jobs, "Levels played at once, each in its own process")
        ->check(CLI::Range(1, 64));
    balanceCmd
        ->add_option("--max-game-minutes", balance.maxGameMinutes,
                     "A level running longer counts as a timeout")
        ->check(CLI::PositiveNumber);
    balanceCmd->add_option("--out", balance.out, "Folder for balance.json and index.html")->required();
    balanceCmd->add_flag("--check", balance.check, "Exit 1 when any level misses a target");

    app::ShotOptions shotOptions;
    std::string shotSaveDir, shotSize = "1080x1920";
    double atSeconds = -1;
    auto* shotCmd = cli.add_subcommand(
        "shot", "Draw one frame headless into a PNG file (default: the start screen at 1080x1920)");
    auto* atOption =
        shotCmd->add_option("--at-seconds", atSeconds, "Play like `play` until this many seconds, then draw")
            ->check(CLI::NonNegativeNumber);
    shotCmd->add_option("--bot", shotOptions.play.bot, "Player: greedy, idle or random")
        ->check(CLI::IsMember({"greedy", "idle", "random"}));
    shotCmd->add_option("--seed", shotOptions.play.seed, "Seed of the random player and of the engine");
    shotCmd->add_option("--save-dir", shotSaveDir, "Folder of the save file");
    shotCmd->add_option("--size", shotSize, "Frame size WxH");
    shotCmd->add_option("--out", shotOptions.out, "The PNG file to write")->required();

    app::WindowOptions windowOptions;
    std::string windowSize = "540x960";
    auto* windowCmd = cli.add_subcommand("window", "Play the game by hand in a desktop window");
    windowCmd->add_option("--size", windowSize, "Window size WxH (portrait 540x960 by default)");
    windowCmd->add_option("--save-dir", windowOptions.saveDirectory, "Folder of the save file");
    windowCmd->add_option("--quit-after-seconds", windowOptions.quitAfterSeconds,
                          "Close the window by itself after this many seconds (for scripts)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        // One line: what was wrong.
        std::fprintf(stderr, "pathrift: %s (see pathrift --help)\n", e.what());
        return 2;
    }
    fs::path contentRoot = contentDir.empty() ? DefaultContentRoot() : fs::path(contentDir);
    if (!fs::is_directory(contentRoot)) {
        std::fprintf(stderr, "pathrift: content folder '%s' not found\n", contentRoot.string().c_str());
        return 2;
    }
    if (*run) return Run(contentRoot, frames, scene);
    if (*check) return Check(contentRoot);
    if (*refresh) return Refresh(contentRoot);
    if (*windowCmd) {
        windowOptions.contentRoot = contentRoot;
        return Window(std::move(windowOptions), windowSize);
    }
    if (*playCmd) {
        play.contentRoot = contentRoot;
        play.saveDirectory = saveDir;
        return Play(play, frameOptions);
    }
    if (*balanceCmd) {
        if (!balanceLevels.empty())
            if (auto problem =
                    app::BalanceCommand::ParseLevels(balanceLevels, balance.firstLevel, balance.lastLevel)) {
                std::fprintf(stderr, "pathrift balance: %s\n", problem->c_str());
                return 2;
            }
        if (auto problem = app::BalanceCommand::ParseBots(balanceBots, balance.bots)) {
            std::fprintf(stderr, "pathrift balance: %s\n", problem->c_str());
            return 2;
        }
        balance.contentRoot = fs::absolute(contentRoot);
        std::error_code ec;
        balance.executable = fs::read_symlink("/proc/self/exe", ec);
        if (ec) balance.executable = fs::absolute(argv[0]);
        return app::BalanceCommand(std::move(balance)).Run(stdout, stderr);
    }
    if (*shotCmd) {
        shotOptions.play.contentRoot = contentRoot;
        shotOptions.play.saveDirectory = shotSaveDir;
        if (atOption->count() > 0) shotOptions.atSeconds = atSeconds;
        return Shot(std::move(shotOptions), shotSize);
    }
    return 2;
}
