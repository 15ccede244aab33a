#include "app/replay/InputLog.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

app::InputLog Sample() {
    app::InputLog log;
    log.contentHash = "0123456789abcdef";
    log.seed = 42;
    log.bot = "random";
    log.levels = 3;
    log.maxGameMinutes = 2.5;
    log.allowFallback = false;
    log.speed = 4;
    log.displayWidth = 540;
    log.displayHeight = 960;
    log.saveFiles["GameSaveDatas.json"] = "{\"GameSaveDatas\": {}}\n";
    // Screen points that do not print short in decimal must come back to the same float.
    log.inputs = {{12, "tap", {540.f, 1500.25f}, {}},
                  {30, "tap", {0.1f, 1919.9999f}, {}},
                  {30, "deploy", {}, "units/Knight"},
                  {400, "continue", {}, {}}};
    log.checkpoints = {{30, 0xfedcba9876543210ull}, {91, 1}};
    log.levelReports = {R"({"level":1,"scene":"Level_1","result":"victory","game_seconds":22.65})"};
    log.frames = 401;
    return log;
}

void ExpectSame(const app::InputLog& a, const app::InputLog& b) {
    EXPECT_EQ(a.contentHash, b.contentHash);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.bot, b.bot);
    EXPECT_EQ(a.levels, b.levels);
    EXPECT_EQ(a.maxGameMinutes, b.maxGameMinutes);
    EXPECT_EQ(a.allowFallback, b.allowFallback);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.displayWidth, b.displayWidth);
    EXPECT_EQ(a.displayHeight, b.displayHeight);
    EXPECT_EQ(a.saveFiles, b.saveFiles);
    EXPECT_EQ(a.inputs, b.inputs);
    EXPECT_EQ(a.checkpoints, b.checkpoints);
    EXPECT_EQ(a.levelReports, b.levelReports);
    EXPECT_EQ(a.frames, b.frames);
}

TEST(InputLog, WrittenAndReadBackItIsTheSameLog) {
    testsupport::TempDir dir;
    const auto log = Sample();
    ASSERT_EQ(log.Write(dir.Path() / "run.jsonl"), std::nullopt);
    EXPECT_EQ(dir.Read("run.jsonl"), log.Lines());
    std::string error;
    auto back = app::InputLog::Read(dir.Path() / "run.jsonl", error);
    ASSERT_TRUE(back) << error;
    ExpectSame(*back, log);
    EXPECT_EQ(back->Lines(), log.Lines());
}

TEST(InputLog, AFileThatCannotBeWrittenIsSaidSoAndNothingIsLeft) {
    testsupport::TempDir dir;
    auto problem = Sample().Write(dir.Path() / "missing-folder" / "run.jsonl");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("missing-folder"), std::string::npos) << *problem;
    std::string error;
    EXPECT_FALSE(app::InputLog::Read(dir.Path() / "nothing.jsonl", error));
    EXPECT_NE(error.find("nothing.jsonl' is not a file"), std::string::npos) << error;
}

// Each broken recording is refused with its line and what is wrong there.
TEST(InputLog, ABrokenRecordingIsRefusedWithItsLineAndWhat) {
    const std::string header = Sample().Lines().substr(0, Sample().Lines().find('\n') + 1);
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "run: empty, not a recording"},
        {"{\"level\": 1}\n", "run:1: this is not a recording"},
        {"[1, 2]\n", "run:1: a line must be a JSON object"},
        {"{\"replay\": 2}\n", "run:1: recording format 2 is not the one this build reads (1)"},
        {"{\"replay\": 1, \"content_hash\": 5}\n", "run:1: 'content_hash' must be a string"},
        {header, "run: the recording is cut short (no end line)"},
        {header + "{\"frame\": 3, \"tap\": [1]}\n", "run:2: 'tap' must be [x, y]"},
        {header + "{\"frame\": -3, \"tap\": [1, 2]}\n", "run:2: 'frame' must not be negative"},
        {header + "{\"frame\": 9, \"tap\": [1, 2]}\n{\"frame\": 8, \"tap\": [1, 2]}\n",
         "run:3: frame 8 comes after frame 9"},
        {header + "{\"frame\": 9, \"call\": \"win\"}\n",
         "run:2: call 'win' is not start, deploy or continue"},
        {header + "{\"frame\": 9, \"hash\": \"xyz\"}\n", "run:2: hash 'xyz' is not 16 hex digits"},
        {header + "{\"frame\": 9}\n", "run:2: a line must hold a tap, a call, a hash, a level or the end"},
        {header + "{\"frame\": 9, \"tap\": [1, 2]\n", "run:2: not JSON"},
        {header + "{\"end\": true, \"frames\": 3}\n{\"frame\": 9, \"tap\": [1, 2]}\n",
         "run:3: nothing may follow the end line"},
        {R"({"replay": 1, "content_hash": "0", "seed": 1, "bot": "idle", "levels": 1, "max_game_minutes": 1,)"
         R"( "fallback": true, "speed": 0, "display_width": 0, "display_height": 0,)"
         R"( "save": {"../GameSaveDatas.json": "{}"}})"
         "\n",
         "run:1: save file name '../GameSaveDatas.json' is not a plain file name"},
        {R"({"replay": 1, "content_hash": "0", "seed": -1})"
         "\n",
         "run:1: 'seed' is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(app::InputLog::Parse(c.text, "run", error));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
