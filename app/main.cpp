// The pathrift command: runs the game headless and checks content.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/balance/BalanceCommand.h"
#include "app/balance/BalanceTargets.h"
#include "app/bots/KeyShortcuts.h"
#include "app/cli/CommandLine.h"
#include "app/content/ContentCheck.h"
#include "app/content/ContentRefresh.h"
#include "app/pictures/FrameRecorder.h"
#include "app/pictures/ShotCommand.h"
#include "app/play/PlayRunner.h"
#include "app/replay/ReplayCommand.h"
#include "app/window/WindowCommand.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/services/DeviceProfiles.h"
#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

// The first match wins: a non-empty PATHRIFT_CONTENT, then a content folder in the working
// directory, then the path built into the program. The variable is returned without a look at the
// disk; main tests whichever folder comes out.
fs::path DefaultContentRoot() {
    if (const char* env = std::getenv("PATHRIFT_CONTENT"); env && *env) return env;
    if (fs::is_directory("content")) return "content";
    return PATHRIFT_SOURCE_CONTENT;
}

// Warnings and errors go to stderr, the rest to stdout.
void PrintLog() {
    for (const auto& e : engine::Log::Entries())
        std::fprintf(e.level == engine::LogLevel::Info ? stdout : stderr, "[%s] %s\n",
                     engine::Log::LevelName(e.level), e.text.c_str());
    engine::Log::Clear();
}

// Returns 2 for a bad scene name, 1 when the scene does not load or an error was logged, else 0.
int Run(const fs::path& content, int frames, const std::string& scene) {
    // A name that could leave the scenes folder is a wrong argument; a scene that is not there
    // or does not load is a failed run (exit 1, below).
    if (scene.empty() || scene.front() == '/' || scene.find("..") != std::string::npos) {
        std::fprintf(stderr, "pathrift run: --scene expects the name of a file in %s/scenes (got '%s')\n",
                     content.string().c_str(), scene.c_str());
        return 2;
    }
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    if (!host.Scenes().LoadScene(scene)) {
        PrintLog();
        return 1;
    }
    // The step is fixed and not tied to the wall clock, so the default 600 frames advance the host
    // by 600 / 60 = 10 s however fast the machine is.
    for (int i = 0; i < frames; ++i) host.Step(1.f / 60.f);
    // Counted before printing: printing empties the log.
    const bool failed = engine::Log::Count(engine::LogLevel::Error) > 0;
    PrintLog();
    std::printf("ran %d frames (%.2f s of game time), %zu objects in %d scene(s)\n", frames,
                engine::Time::Now(), host.ObjectCount(), host.Scenes().SceneCount());
    return failed ? 1 : 0;
}

// Joins the loading errors and the outdated computed fields in one list; a single entry of either
// kind makes the exit status 1.
int Check(const fs::path& content) {
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    app::BalanceTargets::Register();
    std::size_t files = 0;
    auto errors = app::CheckAllContent(files);
    // Without this test a folder with no content files could end as "content OK: 0 files checked".
    // It counts as a wrong argument, hence 2 and not 1.
    if (files == 0) {
        std::fprintf(stderr,
                     "pathrift check: --content expects a folder of .json content files (none in '%s')\n",
                     content.string().c_str());
        return 2;
    }
    // Editor-computed fields must be what `content refresh` would write.
    auto computed = app::RefreshComputedFields(false);
    app::AppendUnique(errors, computed.errors);
    app::AppendUnique(errors, computed.stale);
    for (const auto& e : errors) std::printf("%s\n", e.Text().c_str());
    if (errors.empty())
        std::printf("content OK: %zu files checked\n", files);
    else
        std::printf("%zu error(s) in %zu files checked\n", errors.size(), files);
    return errors.empty() ? 0 : 1;
}

// Runs the same computation as Check but lets it write. Outdated fields are the work to do here,
// so they are counted and do not fail the command; only entries in report.errors give exit 1.
int Refresh(const fs::path& content) {
    engine::Host host({content, {}, 0});
    game::RegisterGameTypes();
    app::BalanceTargets::Register();
    auto report = app::RefreshComputedFields(true);
    for (const auto& e : report.errors) std::printf("%s\n", e.Text().c_str());
    for (const auto& file : report.rewritten) std::printf("wrote content/%s\n", file.c_str());
    // The first number counts fields and the second files, so five outdated fields in two written
    // files print as "5 field(s) refreshed in 2 file(s)".
    std::printf("%zu field(s) refreshed in %zu file(s)\n", report.stale.size(), report.rewritten.size());
    return report.errors.empty() ? 0 : 1;
}

// ParseSize stores its result in options.width and options.height, so it has to run before options
// is moved into the command.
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
    // An empty folder means no pictures are written; Play tests it before each step that concerns
    // recording.
    std::string folder;
    // Seconds of game time between two pictures.
    double every = 1.0;
    std::string size = "1080x1920";
    // Needed because size has a default: its text alone cannot tell whether the user typed --size.
    bool sizeGiven = false;
};

// Settles the arguments and folders first, with exit 2 for each problem, and builds the runner
// only after that. From there on a failure of the recorder gives 1, and otherwise the status comes
// from the runner's result.
int Play(app::PlayOptions options, const FrameOptions& frames) {
    if (auto problem = app::PlayRunner::CheckOptions(options)) {
        std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
        return 2;
    }
    // Parsed even when no frames are wanted, so a malformed --size is refused in either case.
    auto size = app::FrameRecorder::ParseSize(frames.size);
    if (!size) {
        std::fprintf(stderr, "pathrift play: --size must be WxH between 16 and 8192 (got '%s')\n",
                     frames.size.c_str());
        return 2;
    }
    if (!frames.folder.empty()) {
        std::error_code ec;
        fs::create_directories(frames.folder, ec);
        // An existing folder is no error for create_directories, so its return value is not used.
        // The second test makes sure that what stands at the path is a folder.
        if (ec || !fs::is_directory(frames.folder)) {
            std::fprintf(stderr, "pathrift play: --frames-dir '%s' cannot be created\n",
                         frames.folder.c_str());
            return 2;
        }
    }
    // A folder given with --save-dir wins over the default of the save store.
    const fs::path saveDir =
        options.saveDirectory.empty() ? engine::SaveStore::Directory() : options.saveDirectory;
    if (auto problem = app::PlayRunner::PrepareSaveDirectory(saveDir)) {
        std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
        return 2;
    }
    // The resolved folder is stored back, so the runner gets the same one that was just prepared.
    options.saveDirectory = saveDir;
    // Append mode leaves the content of an existing recording untouched during this test; a
    // missing file is created empty.
    if (!options.recordFile.empty()) {
        // Found out now rather than after the run.
        std::ofstream probe(options.recordFile, std::ios::binary | std::ios::app);
        if (!probe) {
            std::fprintf(stderr, "pathrift play: --record '%s' cannot be written\n",
                         options.recordFile.string().c_str());
            return 2;
        }
    }
    // Declared before the runner on purpose: locals are destroyed in reverse order, so the
    // recorder outlives the runner whose afterFrame callback refers to it.
    app::FrameRecorder recorder;
    // A null profile keeps the parsed size. A found one replaces it, which is why an explicit
    // --size next to it is refused as a contradiction.
    if (const engine::DeviceProfile* device = engine::DeviceProfiles::Find(options.device)) {
        if (frames.sizeGiven) {
            std::fprintf(stderr, "pathrift play: --size and --device cannot be used together\n");
            return 2;
        }
        size = std::pair{device->width, device->height};
    }
    // The display takes the picture size only when pictures are written. Without a frames folder
    // the two fields keep the values they came with.
    if (!frames.folder.empty()) {
        options.displayWidth = size->first;
        options.displayHeight = size->second;
    }
    app::PlayRunner runner(std::move(options));
    if (!frames.folder.empty()) {
        // The arguments were fine if this fails, so the status is 1 and not 2.
        if (auto problem = recorder.Open(size->first, size->second)) {
            std::fprintf(stderr, "pathrift play: %s\n", problem->c_str());
            return 1;
        }
        recorder.RecordEvery(frames.folder, frames.every);
        // Runs after each frame of the runner. AfterFrame returns false once a picture could not
        // be written, and the run is then stopped instead of playing on without pictures.
        runner.afterFrame.Add(engine::DelegateKey::Explicit(&recorder), [&] {
            if (!recorder.AfterFrame()) runner.Stop();
        });
    }
    int status = app::PlayRunner::ExitStatus(runner.Run(stdout, stderr));
    // A recording error overrides the status of the play, so a run cut short by a full disk, for
    // example, ends with 1. Without recording the text is empty and the status passes through.
    if (!recorder.LastError().empty()) {
        std::fprintf(stderr, "pathrift play: %s\n", recorder.LastError().c_str());
        return 1;
    }
    return status;
}

// Size and device are settled before the save folder is prepared, so a wrong argument returns 2
// with that folder untouched.
int Shot(app::ShotOptions options, const std::string& size, bool sizeGiven) {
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
    // The device's own display size replaces the parsed one, including the default. As in Play,
    // only a --size the user typed is a conflict.
    if (const engine::DeviceProfile* device = engine::DeviceProfiles::Find(options.play.device)) {
        if (sizeGiven) {
            std::fprintf(stderr, "pathrift shot: --size and --device cannot be used together\n");
            return 2;
        }
        options.width = device->width;
        options.height = device->height;
    }
    // Checked a second time because the device may just have changed width and height since the
    // first check.
    if (auto problem = app::ShotCommand::CheckOptions(options)) {
        std::fprintf(stderr, "pathrift shot: %s\n", problem->c_str());
        return 2;
    }
    // Prepared only when a folder was named; an empty path is handed on to the command as it is.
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

// Declares the options, parses them, then runs the one chosen subcommand. CLI11 keeps references
// to the variables bound here and fills them during parse, so they must stay alive until then, and
// the values they hold before it are the defaults. Wrong arguments end with 2.
int main(int argc, char** argv) {
    CLI::App cli{"Pathrift: the lane-battle game, headless"};
    // Exactly one subcommand is required, so a bare call is a parse error.
    cli.require_subcommand(1);
    std::string contentDir;
    cli.add_option("--content", contentDir, "Content folder (default: ./content or the source tree's)")
        ->check(app::CommandLine::NotEmpty("a folder"));

    int frames = 600;
    std::string scene = "Main";
    auto* run = cli.add_subcommand("run", "Load the main scene and step it headless at 1/60 s");
    run->add_option("--frames", frames, "Frames to run")->check(app::CommandLine::WholeNumber(0, 100000000));
    run->add_option("--scene", scene, "Scene to load");
    auto* check = cli.add_subcommand("check", "Load every content file and report each error");
    auto* content = cli.add_subcommand("content", "Content tools");
    // The same rule one level down: "content" alone is refused, so the dispatch below needs to
    // test only refresh.
    content->require_subcommand(1);
    auto* refresh = content->add_subcommand("refresh",
                                            "Compute the editor-computed fields (level lanes and bases, "
                                            "spawner times and energy) into the files");

    app::PlayOptions play;
    std::string saveDir;
    auto* playCmd =
        cli.add_subcommand("play", "Play levels headless with a built-in player that taps the screen");
    playCmd->add_option("--levels", play.levels, "Levels to play")
        ->check(app::CommandLine::WholeNumber(1, 1000000));
    playCmd->add_option("--bot", play.bot, "Player: greedy, idle or random")
        ->check(app::CommandLine::OneOf({"greedy", "idle", "random"}));
    // The upper limit is 2^32 - 1, the largest 32-bit unsigned number.
    playCmd->add_option("--seed", play.seed, "Seed of the random player and of the engine")
        ->check(app::CommandLine::WholeNumber(0, 4294967295LL));
    playCmd->add_option("--mode", play.mode, "Battle mode: lane or field")
        ->check(app::CommandLine::OneOf({"lane", "field"}));
    playCmd
        ->add_option("--save-dir", saveDir,
                     "Folder of the save file (default: PATHRIFT_SAVE_DIR or the user's data folder)")
        ->check(app::CommandLine::NotEmpty("a folder"));
    playCmd
        ->add_option("--max-game-minutes", play.maxGameMinutes,
                     "A level running longer ends the run as a timeout")
        ->check(app::CommandLine::NumberAbove(0));
    playCmd->add_flag("--json", play.json, "One JSON object per finished level, then a summary object");
    // The leading "!" makes CLI11 store false when the flag is given, so --no-fallback clears
    // allowFallback.
    playCmd->add_flag("!--no-fallback", play.allowFallback,
                      "Fail instead of calling the game directly where tapping has no effect");
    playCmd->add_option("--speed", play.speed, "The player sets the battle's speed switch to 1, 2 or 4")
        ->check(app::CommandLine::OneOf({"1", "2", "4"}));
    playCmd
        ->add_option("--from-level", play.fromLevel,
                     "The greedy player first plays the campaign up to this level; the bot plays from it")
        ->check(app::CommandLine::WholeNumber(1, 1000000));
    playCmd->add_option("--record", play.recordFile,
                        "Write the seed and every input with its frame to this file (JSON lines)");

    app::ReplayOptions replayOptions;
    auto* replayCmd = cli.add_subcommand("replay", "Play a recording of `play --record` back and report it");
    replayCmd->add_option("FILE", replayOptions.file, "The recording")->required();
    replayCmd->add_flag("--json", replayOptions.json,
                        "One JSON object per finished level, then a summary object");

    FrameOptions frameOptions;
    playCmd->add_option("--frames-dir", frameOptions.folder,
                        "Also write numbered PNG frames of the game into this folder");
    playCmd
        ->add_option("--frame-every", frameOptions.every,
                     "Seconds of game between frames (with --frames-dir)")
        ->check(app::CommandLine::NumberAbove(0));
    // The option is kept so that its count can tell a typed --size from the default after parsing.
    auto* playSize = playCmd->add_option("--size", frameOptions.size, "Frame size WxH (with --frames-dir)");
    playCmd->add_option("--device", play.device,
                        "Play on a phone's display and safe area: " + engine::DeviceProfiles::Names());
    playCmd->add_option("--banner", play.banner, "Show a banner advertisement this many pixels high");

    app::BalanceOptions balance;
    // Both lists are plain text here and are parsed after cli.parse. Empty levels leave the first
    // and last level of the options as they are, while the bots text has a default and is parsed
    // on each balance run.
    std::string balanceLevels, balanceBots = "greedy,random,idle";
    auto* balanceCmd = cli.add_subcommand(
        "balance", "Play each level with each bot over several seeds and write a report with charts");
    balanceCmd->add_option("--mode", balance.mode, "Game mode: lane or field")
        ->check(app::CommandLine::OneOf({"lane", "field"}));
    balanceCmd->add_option("--levels", balanceLevels, "Levels A-B (default: every level of the mode)");
    balanceCmd->add_option("--bots", balanceBots, "Players, comma separated: greedy,random,idle");
    balanceCmd->add_option("--seeds", balance.seeds, "Seeds per level and bot")
        ->check(app::CommandLine::WholeNumber(1, 10000));
    balanceCmd->add_option("--jobs", balance.jobs, "Levels played at once, each in its own process")
        ->check(app::CommandLine::WholeNumber(1, 64));
    balanceCmd
        ->add_option("--max-game-minutes", balance.maxGameMinutes,
                     "A level running longer counts as a timeout")
        ->check(app::CommandLine::NumberAbove(0));
    balanceCmd->add_option("--out", balance.out, "Folder for balance.json and index.html")
        ->required()
        ->check(app::CommandLine::NotEmpty("a folder"));
    balanceCmd->add_flag("--check", balance.check, "Exit 1 when any level misses a target");
    balanceCmd
        ->add_option("--start", balance.start,
                     "Lane: campaign (the greedy player first plays the levels before) or fresh (a record "
                     "that starts at the level)")
        ->check(app::CommandLine::OneOf({"campaign", "fresh"}));

    app::ShotOptions shotOptions;
    std::string shotSaveDir, shotSize = "1080x1920";
    // A placeholder that is not passed on: it is copied to shotOptions only when --at-seconds was
    // given.
    double atSeconds = -1;
    auto* shotCmd = cli.add_subcommand(
        "shot", "Draw one frame headless into a PNG file (default: the start screen at 1080x1920)");
    auto* atOption =
        shotCmd->add_option("--at-seconds", atSeconds, "Play like `play` until this many seconds, then draw")
            ->check(app::CommandLine::NumberAbove(0, true));
    shotCmd->add_option("--bot", shotOptions.play.bot, "Player: greedy, idle or random")
        ->check(app::CommandLine::OneOf({"greedy", "idle", "random"}));
    shotCmd->add_option("--seed", shotOptions.play.seed, "Seed of the random player and of the engine")
        ->check(app::CommandLine::WholeNumber(0, 4294967295LL));
    shotCmd->add_option("--mode", shotOptions.play.mode, "Battle mode: lane or field")
        ->check(app::CommandLine::OneOf({"lane", "field"}));
    shotCmd->add_option("--save-dir", shotSaveDir, "Folder of the save file")
        ->check(app::CommandLine::NotEmpty("a folder"));
    shotCmd
        ->add_option("--speed", shotOptions.play.speed,
                     "The player sets the battle's speed switch to 1, 2 or 4")
        ->check(app::CommandLine::OneOf({"1", "2", "4"}));
    auto* shotSizeOption = shotCmd->add_option("--size", shotSize, "Frame size WxH");
    shotCmd->add_option("--device", shotOptions.play.device,
                        "Draw a phone's display and safe area: " + engine::DeviceProfiles::Names());
    shotCmd->add_option("--banner", shotOptions.play.banner,
                        "Show a banner advertisement this many pixels high");
    shotCmd->add_option(
        "--tap", shotOptions.taps,
        "Tap this main-scene object first (repeatable), e.g. Canvas/SafeArea/TabBar/Tab_Cards");
    shotCmd->add_option("--out", shotOptions.out, "The PNG file to write")
        ->required()
        ->check(app::CommandLine::NotEmpty("a file name"));

    app::WindowOptions windowOptions;
    std::string windowSize = "540x960";
    auto* windowCmd = cli.add_subcommand("window", "Play the game by hand in a desktop window");
    windowCmd->add_option("--size", windowSize, "Window size WxH (portrait 540x960 by default)");
    windowCmd->add_option("--save-dir", windowOptions.saveDirectory, "Folder of the save file")
        ->check(app::CommandLine::NotEmpty("a folder"));
    windowCmd
        ->add_option("--quit-after-seconds", windowOptions.quitAfterSeconds,
                     "Close the window by itself after this many seconds (for scripts)")
        ->check(app::CommandLine::NumberAbove(0, true));
    // Builds the help footer from the shortcut table, one indented line per entry, so a shortcut
    // added there shows up in the help without a change here.
    std::string windowKeys =
        "In the window: the mouse is a finger; E and R win and lose the lane level (debug keys)";
    for (const auto& shortcut : app::KeyShortcuts::Help())
        windowKeys += "\n  " + shortcut.keys + ": " + shortcut.action;
    windowCmd->footer(windowKeys);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, with exit code 0. That is no error, so cli.exit prints the
        // help text and returns 0.
        if (e.get_exit_code() == 0) return cli.exit(e);
        // One line: what was wrong.
        std::fprintf(stderr, "%s (see pathrift --help)\n", app::CommandLine::Explain(cli, e).c_str());
        return 2;
    }
    // Resolved after parsing and tested once for all subcommands, so each of them starts with a
    // root that was a folder at this point.
    fs::path contentRoot = contentDir.empty() ? DefaultContentRoot() : fs::path(contentDir);
    if (!fs::is_directory(contentRoot)) {
        std::fprintf(stderr, "pathrift: content folder '%s' not found\n", contentRoot.string().c_str());
        return 2;
    }
    // A subcommand converts to true when it was parsed; since one is required, a single branch
    // from here on is taken.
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
        // Read after parsing, as the count is 0 before it.
        frameOptions.sizeGiven = playSize->count() > 0;
        return Play(play, frameOptions);
    }
    if (*replayCmd) {
        replayOptions.contentRoot = contentRoot;
        return app::ReplayCommand(std::move(replayOptions)).Run(stdout, stderr);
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
        // Made absolute so that the path keeps its meaning in a process with another working
        // directory.
        balance.contentRoot = fs::absolute(contentRoot);
        std::error_code ec;
        // On Linux this link names the running program whatever argv[0] says. Where it cannot be
        // read, ec is set and argv[0] is resolved against the working directory instead.
        balance.executable = fs::read_symlink("/proc/self/exe", ec);
        if (ec) balance.executable = fs::absolute(argv[0]);
        return app::BalanceCommand(std::move(balance)).Run(stdout, stderr);
    }
    if (*shotCmd) {
        shotOptions.play.contentRoot = contentRoot;
        shotOptions.play.saveDirectory = shotSaveDir;
        // Left unset otherwise, so the command can tell "no time given" from a time of 0.
        if (atOption->count() > 0) shotOptions.atSeconds = atSeconds;
        return Shot(std::move(shotOptions), shotSize, shotSizeOption->count() > 0);
    }
    // Each subcommand has returned above; this closes the function for the compiler.
    return 2;
}
