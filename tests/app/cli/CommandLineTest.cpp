/*
 * Runs the real pathrift binary through a shell and checks what a user sees when something is
 * wrong. Usage mistakes must give exit code 2, a single line on stderr and nothing on stdout.
 * Errors in the content itself give exit code 1 and are reported on stderr with their place. Both
 * tests go through one helper that separates the two streams.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Split {
    // Stays -1 when the command could not be started or did not exit normally, so a crash is not
    // mistaken for an exit code.
    int status = -1;
    std::string out, err;
};

// Runs the command with stdout and stderr kept apart.
Split RunSplit(const std::string& args, const testsupport::TempDir& scratch) {
    // popen hands back only stdout, so stderr goes to a file. The shell truncates that file on
    // each run, which lets one scratch folder serve many commands.
    const std::string err = (scratch.Path() / "stderr.txt").string();
    Split r;
    // The shell splits the arguments: '' in a case reaches the program as an empty argument, and a
    // path containing spaces would need quoting.
    FILE* pipe = popen((std::string(PATHRIFT_BINARY) + " " + args + " 2>" + err).c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Reads to the end before pclose, so a command with much output cannot block on a full pipe.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    // pclose waits for the command to end, so stderr.txt is complete when it is read below.
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = scratch.Read("stderr.txt");
    return r;
}

const std::string kContent = std::string(PATHRIFT_TEST_FIXTURES) + "/runner/content";

TEST(CommandLine, EachMistakeGetsOnePlainLineOnStderrAndExitTwo) {
    testsupport::TempDir scratch, empty;
    // Gives the folder a file that is not .json, so the error must come from the lack of content
    // files and not from an empty folder.
    empty.Write("notes.txt", "no content here");
    // Valid content, so that the argument after it is the only mistake in the command.
    const std::string content = "--content " + kContent + " ";
    struct Case {
        std::string args, expected;
    };
    // Expected texts are searched for within the line, so some give just its telling part. The
    // numbers include ones that do not fit their type: twenty nines exceed 64 bits, and 1e400
    // exceeds a double.
    const std::vector<Case> cases = {
        {"bogus",
         "pathrift: unknown command 'bogus' (expected run, check, content, play, replay, balance, shot or "
         "window)"},
        {"",
         "pathrift: a command is required (expected run, check, content, play, replay, balance, shot or "
         "window)"},
        {"content", "pathrift content: a command is required (expected refresh)"},
        {"content bogus", "pathrift content: unknown command 'bogus' (expected refresh)"},
        {content + "play --levels abc",
         "pathrift play: --levels expects a whole number from 1 to 1000000 (got 'abc')"},
        {content + "play --levels 2x",
         "pathrift play: --levels expects a whole number from 1 to 1000000 (got '2x')"},
        {content + "play --levels 99999999999999999999", "--levels expects a whole number from 1 to 1000000"},
        {content + "play --max-game-minutes -1",
         "pathrift play: --max-game-minutes expects a number above 0 (got '-1')"},
        {content + "play --max-game-minutes nan", "--max-game-minutes expects a number above 0 (got 'nan')"},
        {content + "play --max-game-minutes 1e400",
         "--max-game-minutes expects a number above 0 (got '1e400')"},
        {content + "play --save-dir ''", "pathrift play: --save-dir expects a folder (got an empty value)"},
        {content + "play --seed -1",
         "pathrift play: --seed expects a whole number from 0 to 4294967295 (got '-1')"},
        {content + "play --bot clever", "pathrift play: --bot expects greedy, idle or random (got 'clever')"},
        {content + "play --frame-every 0", "pathrift play: --frame-every expects a number above 0 (got '0')"},
        {"--content '' check", "--content expects a folder (got an empty value)"},
        {"--content " + empty.Path().string() + " check",
         "pathrift check: --content expects a folder of .json content files (none in '" +
             empty.Path().string() + "')"},
        {content + "run --frames -5",
         "pathrift run: --frames expects a whole number from 0 to 100000000 (got '-5')"},
        {content + "run --scene ../Main", "pathrift run: --scene expects the name of a file in"},
        {content + "shot --at-seconds -2 --out x.png",
         "pathrift shot: --at-seconds expects a number of at least 0"},
        {content + "shot", "pathrift shot: --out is required"},
    };
    for (const auto& c : cases) {
        Split r = RunSplit(c.args, scratch);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        // Must stop the test here: for empty text find returns npos and size() - 1 wraps to the
        // same value, so the one-line check below would pass.
        ASSERT_FALSE(r.err.empty()) << c.args;
        // The first line break is also the last character, which means one complete line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(CommandLine, RunWritesTheSceneErrorsToStderr) {
    testsupport::TempDir scratch, content;
    // The layer is text that is not a number, a mistake that shows only once the scene is loaded.
    content.Write("scenes/Main.json", R"({"objects": [{"name": "A", "layer": "ten"}]})");
    Split r = RunSplit("--content " + content.Path().string() + " run --frames 1", scratch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("[error]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/objects/0/layer"), std::string::npos) << r.err;
}

}  // namespace
