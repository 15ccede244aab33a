/*
 * Plays a balance job by starting the player command as a child process and reading back the JSON
 * lines it prints. Play prepares an empty work folder with a save file, builds the arguments, lets
 * Spawn run them with the output going into files there, has ReadOutput fill the run, and removes
 * the folder. The outcome travels in BalanceRun: `played` says whether a level result was read,
 * `failure` says what went wrong, and both can be set. PlayTakesMode uses the same Spawn to look
 * at the command's help text.
 */
#include "app/balance/LevelProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child this
// process's environment.
extern char** environ;

namespace app {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which the callers treat as no output.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string FirstLine(const std::string& text) {
    // Without a newline, find gives npos and substr takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 200 ? line.substr(0, 200) : line;
}

// Runs the command with stdout and stderr into files; the exit status, or -1 with `why`.
int Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err, std::string& why) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Separate files keep error messages out of the JSON lines. With files instead of pipes the
    // child cannot block on a full pipe while this process only waits for it.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which outlive the call; the null pointer after
    // them ends the list.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] has to be a path. It returns the error number
    // instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        why = fmt::format("cannot start '{}': {}", args[0], std::strerror(rc));
        return -1;
    }
    int status = 0;
    // A signal arriving here interrupts the wait with EINTR, and the wait is repeated; any other
    // error gives up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            why = fmt::format("lost the player process: {}", std::strerror(errno));
            return -1;
        }
    if (WIFSIGNALED(status)) {
        why = fmt::format("the player process died of signal {}", WTERMSIG(status));
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool LevelProcess::Campaign(const BalanceOptions& o) {
    // `start` matters for the lane only; in any other mode the record begins at the job's level.
    return o.mode == "lane" && o.start == "campaign";
}

bool LevelProcess::PlayTakesMode(const fs::path& executable, const fs::path& scratch) {
    std::error_code ec;
    fs::create_directories(scratch, ec);
    const fs::path out = scratch / "play-help.txt";
    std::string why;
    const int status = Spawn({executable.string(), "play", "--help"}, out, scratch / "play-help.err", why);
    const std::string help = ReadText(out);
    fs::remove(out, ec);
    fs::remove(scratch / "play-help.err", ec);
    // A command that cannot start gives status -1 and so counts as not taking the option.
    return status == 0 && help.find("--mode") != std::string::npos;
}

// For the lane at level 3 the text is
// {"GameSaveDatas":{"Pathrift.GameSaveData":{"currentLevel":3}}}. Any mode other than "field" gets
// the lane's record.
std::string LevelProcess::SaveText(const std::string& mode, int level) {
    // Each mode plays from its own record in the one save file.
    nlohmann::json j;
    j["GameSaveDatas"][mode == "field" ? "Skirmora.GameSaveData" : "Pathrift.GameSaveData"]["currentLevel"] =
        level;
    return j.dump();
}

bool LevelProcess::ReadOutput(const std::string& output, BalanceRun& run) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a line that is not JSON parses to a discarded value, which
        // is no object, so stray log lines are skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.value("summary", false)) {
            // The summary adds only a failure text, and the first one found is kept.
            if (j.contains("failure") && j["failure"].is_string() && run.failure.empty())
                run.failure = j["failure"].get<std::string>();
            continue;
        }
        if (run.played) continue;  // one level per run; later ones are not this job's
        auto& r = run.result;
        r.level = j.value("level", 0);
        r.scene = j.value("scene", std::string());
        r.result = j.value("result", std::string());
        r.gameSeconds = j.value("game_seconds", 0.0);
        r.unitsDeployed = j.value("units_deployed", 0);
        r.enemiesKilled = j.value("enemies_killed", 0);
        r.playerBaseHealth = j.value("player_base_health", 0);
        r.energySpent = j.value("energy_spent", 0);
        r.energyLeft = j.value("energy_left", 0);
        // The presence of the key, not its value, marks a field result: a field level with 0 bases
        // taken still counts as one.
        r.field = j.contains("bases_taken");
        r.basesTaken = j.value("bases_taken", 0);
        // A line without a result text leaves `played` false, so a later line can still supply the
        // result.
        run.played = !r.result.empty();
    }
    return run.played;
}

BalanceRun LevelProcess::Play(const BalanceOptions& o, const BalanceJob& job, const fs::path& workDir) {
    BalanceRun run;
    run.job = job;
    std::error_code ec;
    // Leftovers of an earlier job in this folder must not be taken for this one's save or output.
    // The error_code forms do not throw; a folder that could not be made shows when the save file
    // fails to open.
    fs::remove_all(workDir, ec);
    fs::create_directories(workDir, ec);
    {
        // The block closes the stream, and so flushes it, before the child reads the file.
        std::ofstream save(workDir / "GameSaveDatas.json", std::ios::binary);
        // A campaign begins at level 1 and gets to the job's level through --from-level below.
        save << SaveText(o.mode, Campaign(o) ? 1 : job.level);
        if (!save) {
            run.failure = fmt::format("cannot write a save file in '{}'", workDir.string());
            return run;
        }
    }
    std::vector<std::string> args{o.executable.string(),
                                  "--content",
                                  o.contentRoot.string(),
                                  "play",
                                  "--levels",
                                  "1",
                                  "--bot",
                                  job.bot,
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--save-dir",
                                  workDir.string(),
                                  "--max-game-minutes",
                                  fmt::format("{}", o.maxGameMinutes),
                                  "--json"};
    // The option is left out for the lane, so a player command that does not know it can still
    // play lane levels.
    if (o.mode != "lane") {
        args.push_back("--mode");
        args.push_back(o.mode);
    }
    // Level 1 has no campaign before it.
    if (Campaign(o) && job.level > 1) {
        args.push_back("--from-level");
        args.push_back(std::to_string(job.level));
    }
    const fs::path out = workDir / "play.jsonl", err = workDir / "play.err";
    std::string why;
    const int status = Spawn(args, out, err, why);
    // Read whatever the exit status, because the player may have written its result before it
    // failed.
    ReadOutput(ReadText(out), run);
    // A lost or killed process overrides any text from the summary. A nonzero exit status is used
    // only when the summary gave no reason, and then the first line of stderr is preferred to the
    // bare number.
    if (status < 0)
        run.failure = why;
    else if (status != 0 && run.failure.empty()) {
        const std::string first = FirstLine(ReadText(err));
        run.failure = first.empty() ? fmt::format("the player exited with status {}", status) : first;
    }
    // The run stays played here; only the failure text tells that the figures belong to another
    // level.
    if (run.played && run.result.level != job.level && run.failure.empty())
        run.failure = fmt::format("played level {} instead of {}", run.result.level, job.level);
    fs::remove_all(workDir, ec);
    return run;
}

}  // namespace app
