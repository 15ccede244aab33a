/*
 * Checks the text form of a play recording in both directions: a log becomes one JSON object per
 * line and reads back to the same values, and broken text is refused with an error that says
 * where. Sample and FieldSample build a lane and a field recording. The tests compare them through
 * ExpectSame, edit their text, or borrow their header line as the valid start of a broken
 * recording.
 */
#include "app/replay/InputLog.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

// Leaves mode unset, which gives the default "lane". Two inputs and a checkpoint share frame 30,
// so the round trip also covers several lines for one frame.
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
    // The first hash has its top bit set, so it would not survive a signed 64-bit integer or a
    // double. The second is a small number that must still be written as 16 hex digits, since the
    // reader refuses other lengths.
    log.checkpoints = {{30, 0xfedcba9876543210ull}, {91, 1}};
    log.levelReports = {R"({"level":1,"scene":"Level_1","result":"victory","game_seconds":22.65})"};
    log.frames = 401;
    return log;
}

// A field run: taps and drags, no fallback calls.
app::InputLog FieldSample() {
    app::InputLog log = Sample();
    log.mode = "field";
    log.device = "notch";
    log.banner = 90;
    // In the drag, the first point is where the finger presses, the empty string is the unused
    // unit path, the second point is where it lifts, and 12 is how many frames it takes.
    log.inputs = {{6, "tap", {540.f, 1210.5f}, {}},
                  {96, "drag", {300.25f, 800.f}, {}, {310.f, 1100.125f}, 12},
                  {120, "tap", {20.f, 30.f}, {}}};
    return log;
}

// Compares field by field so that a failure names the field that was lost. A field added to the
// log needs a line here, or the round trip will not notice when it is dropped.
void ExpectSame(const app::InputLog& a, const app::InputLog& b) {
    EXPECT_EQ(a.contentHash, b.contentHash);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.bot, b.bot);
    EXPECT_EQ(a.levels, b.levels);
    EXPECT_EQ(a.maxGameMinutes, b.maxGameMinutes);
    EXPECT_EQ(a.allowFallback, b.allowFallback);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.displayWidth, b.displayWidth);
    EXPECT_EQ(a.displayHeight, b.displayHeight);
    EXPECT_EQ(a.device, b.device);
    EXPECT_EQ(a.banner, b.banner);
    EXPECT_EQ(a.saveFiles, b.saveFiles);
    EXPECT_EQ(a.inputs, b.inputs);
    EXPECT_EQ(a.checkpoints, b.checkpoints);
    EXPECT_EQ(a.levelReports, b.levelReports);
    EXPECT_EQ(a.frames, b.frames);
}

TEST(InputLog, WrittenAndReadBackItIsTheSameLog) {
    for (const auto& log : {Sample(), FieldSample()}) {
        SCOPED_TRACE(log.mode);
        testsupport::TempDir dir;
        // Write returns a problem text on failure and nullopt on success.
        ASSERT_EQ(log.Write(dir.Path() / "run.jsonl"), std::nullopt);
        EXPECT_EQ(dir.Read("run.jsonl"), log.Lines());
        std::string error;
        auto back = app::InputLog::Read(dir.Path() / "run.jsonl", error);
        ASSERT_TRUE(back) << error;
        ExpectSame(*back, log);
        // Writing the log that was read must give the same text again, which also catches a value
        // that ExpectSame leaves out but Lines prints.
        EXPECT_EQ(back->Lines(), log.Lines());
    }
}

TEST(InputLog, ADragIsALineWithWhereItPressesLiftsAndItsFrames) {
    const std::string lines = FieldSample().Lines();
    EXPECT_NE(lines.find(R"("mode":"field")"), std::string::npos) << lines;
    // Whole floats keep their ".0" and the keys keep this order, because the search is for the
    // exact text.
    EXPECT_NE(lines.find(R"({"frame":96,"drag":[300.25,800.0],"to":[310.0,1100.125],"frames":12})"),
              std::string::npos)
        << lines;
}

TEST(InputLog, ARecordingWithoutAModeIsALaneOne) {
    std::string lines = Sample().Lines();
    // The trailing comma belongs to the cut text; leaving it behind would make the header invalid
    // JSON, and the test would fail for the wrong reason.
    const std::string mode = R"("mode":"lane",)";
    ASSERT_NE(lines.find(mode), std::string::npos);
    lines.erase(lines.find(mode), mode.size());
    std::string error;
    auto log = app::InputLog::Parse(lines, "run", error);
    ASSERT_TRUE(log) << error;
    EXPECT_EQ(log->mode, "lane");
    EXPECT_EQ(log->inputs, Sample().inputs);
}

TEST(InputLog, AFileThatCannotBeWrittenIsSaidSoAndNothingIsLeft) {
    testsupport::TempDir dir;
    // Write does not create the parent folder, so the missing one makes it fail, and the problem
    // text must name the path.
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
    const std::string fieldHeader = FieldSample().Lines().substr(0, FieldSample().Lines().find('\n') + 1);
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
        {header + "{\"frame\": 9}\n",
         "run:2: a line must hold a tap, a drag, a call, a hash, a level or the end"},
        {R"({"replay": 1, "content_hash": "0", "mode": "arena"})"
         "\n",
         "run:1: mode 'arena' is not lane or field"},
        {header + R"({"frame": 9, "drag": [1, 2], "to": [3, 4], "frames": 5})"
                  "\n",
         "run:2: a drag is a field player's input; this is a lane recording"},
        {fieldHeader + "{\"frame\": 9, \"call\": \"continue\"}\n",
         "run:2: a field recording holds no fallback calls"},
        {fieldHeader + R"({"frame": 9, "drag": [1, 2], "frames": 5})"
                       "\n",
         "run:2: 'to' is missing"},
        {fieldHeader + R"({"frame": 9, "drag": [1, 2], "to": [3], "frames": 5})"
                       "\n",
         "run:2: 'to' must be [x, y]"},
        {fieldHeader + R"({"frame": 9, "drag": [1, 2], "to": [3, 4], "frames": 0})"
                       "\n",
         "run:2: 'frames' of a drag must be at least 1"},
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
        // Only the start of the error is compared, so a case can leave out a tail such as the JSON
        // parser's own detail.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        // An error must stay on a single line, even when the text it complains about ends in a
        // newline.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
