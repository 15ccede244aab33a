#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

struct Result {
    int status;
    std::string output;
};

Result RunPathrift(const std::string& args) {
    std::string cmd = std::string(PATHRIFT_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

TEST(Command, CheckPassesOnTheRealContent) {
    auto r = RunPathrift(std::string("--content ") + PATHRIFT_CONTENT_DIR + " check");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Command, CheckOnABrokenCopyNamesFileAndPath) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    dir.Write("scenes/Main.json", R"({"objects": [{"name": "A", "layer": "ten"}]})");
    auto r = RunPathrift("--content " + dir.Path().string() + " check");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("content/scenes/Main.json: /objects/0/layer: expected an integer"), std::string::npos)
        << r.output;
}

TEST(Command, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunPathrift("").status, 2);
    EXPECT_EQ(RunPathrift("run --frames x").status, 2);
    EXPECT_EQ(RunPathrift("--content /nonexistent-folder check").status, 2);
}

TEST(Command, RunStepsTheMainScene) {
    auto r = RunPathrift(std::string("--content ") + PATHRIFT_CONTENT_DIR + " run --frames 30");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
}
