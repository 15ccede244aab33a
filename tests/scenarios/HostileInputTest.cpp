// Hostile inputs a tester tried, one row each, on small fixtures: a damaged save or content
// never crashes, hangs or strands the player; each gets its plain message and exit status.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunPathrift;

const std::string kContent = std::string(PATHRIFT_TEST_FIXTURES) + "/runner/content";

// Takes the level as text so that numbers no integer type can hold go into the file unchanged.
// LaneSave("0") ends in "currentLevel": 0 inside the lane game's record.
std::string LaneSave(const std::string& level) {
    return R"({"GameSaveDatas": {"Pathrift.GameSaveData": {"currentLevel": )" + level + "}}}";
}

// One row: make creates the save at the given path, and the other fields are what a single play
// command must give back.
struct SaveCase {
    const char* name;
    std::function<void(const fs::path& save)> make;
    int status;
    std::string output;     // part of what the command prints
    std::string savedLine;  // the summary's save part; empty: the run does not start
};

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the command reads it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(HostileInput, DamagedSavesNeverStrandThePlayer) {
    // Status 0 means the level was usable or was replaced by 1, status 1 that data was damaged but
    // the game was still played from the defaults, and status 2 that the run refused to start.
    // 18446744073709551615 is the largest unsigned 64-bit number and too big for a signed one.
    // 2147483647 is the largest 32-bit int, so a win there must keep the number, as adding 1 would
    // overflow.
    const std::vector<SaveCase> cases = {
        {"number too large for a double", [](const fs::path& f) { Write(f, LaneSave("1e400")); }, 1,
         "is corrupt ([json.exception.out_of_range.406] number overflow", "saved level 2"},
        {"level 0", [](const fs::path& f) { Write(f, LaneSave("0")); }, 0,
         "currentLevel 0 is out of range; 1 is used", "saved level 2"},
        {"level -5", [](const fs::path& f) { Write(f, LaneSave("-5")); }, 0,
         "currentLevel -5 is out of range; 1 is used", "saved level 2"},
        {"unsigned past int64", [](const fs::path& f) { Write(f, LaneSave("18446744073709551615")); }, 1,
         "/currentLevel: integer out of range; the default is used", "saved level 2"},
        {"highest level then a win", [](const fs::path& f) { Write(f, LaneSave("2147483647")); }, 0,
         "level 2147483647  Level_2    victory", "saved level 2147483647"},
        {"100000-deep array under an unknown key",
         [](const fs::path& f) {
             // The brackets balance and the JSON is well formed, so only the depth limit can
             // reject it. It applies even under a key the game does not know.
             Write(f, R"({"GameSaveDatas": {}, "later": )" + std::string(100000, '[') +
                          std::string(100000, ']') + "}");
         },
         1, "is corrupt (nested deeper than 200 levels)", "saved level 2"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 2,
         "cannot be read (not a regular file); it is left as it is", ""},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, 2,
         "cannot be read (not a regular file); it is left as it is", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own folder, so no save is left over from the row before.
        testsupport::TempDir saves;
        const fs::path save = saves.Path() / "GameSaveDatas.json";
        c.make(save);
        auto r =
            RunPathrift("--content " + kContent + " play --levels 1 --save-dir " + saves.Path().string());
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
        // Opening a FIFO waits for a writer and /dev/zero never ends, so both have to be refused
        // by their file type before any reading. The refusal is one line, and the second run is
        // skipped because the file stays as it is.
        if (c.savedLine.empty()) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            continue;
        }
        // Damaged or not, the save must let the player win a level. Rows that fell back to level 1
        // end at saved level 2.
        EXPECT_NE(r.output.find("1 won"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.savedLine), std::string::npos) << r.output;
        // The next run starts cleanly from what was saved.
        auto next =
            RunPathrift("--content " + kContent + " play --levels 1 --save-dir " + saves.Path().string());
        // Uses the same folder again. Success without a warning shows that the first run replaced
        // the damaged save with a readable one, even where it returned status 1 itself.
        EXPECT_EQ(next.status, 0) << next.output;
        EXPECT_EQ(next.output.find("[warning]"), std::string::npos) << next.output;
    }
}

TEST(HostileInput, BrokenContentGivesOneLineErrorsWithoutHangingOrCrashing) {
    // The rows get the whole content folder and not one path, as they put their files into
    // different subfolders.
    struct ContentCase {
        const char* name;
        std::function<void(const testsupport::TempDir& dir)> make;
        std::string line;
    };
    const std::vector<ContentCase> cases = {
        {"price too large for a double",
         [](const auto& d) {
             d.Write("units/Knight.json", R"({"type": "Pathrift.UnitData", "price": 1e400})");
         },
         "content/units/Knight.json: /: invalid JSON: [json.exception.out_of_range.406] number overflow "
         "parsing '1e400'"},
        {"a FIFO",
         [](const auto& d) { ASSERT_EQ(::mkfifo((d.Path() / "units/Fifo.json").c_str(), 0600), 0); },
         "content/units/Fifo.json: /: cannot be read: not a regular file"},
        {"a link to /dev/zero",
         [](const auto& d) { fs::create_symlink("/dev/zero", d.Path() / "units/Zero.json"); },
         "content/units/Zero.json: /: cannot be read: not a regular file"},
        {"a template 10000 levels deep",
         [](const auto& d) {
             // The brackets are never closed, so the depth limit has to stop the parser before it
             // reaches the end of the text. Each round opens an object and an array, which passes
             // 200 levels after about a hundred of the 10000 rounds.
             std::string deep = R"({"object": )";
             for (int i = 0; i < 10000; ++i) deep += R"({"children": [)";
             d.Write("templates/Deep.json", deep);
         },
         "content/templates/Deep.json: /: invalid JSON: nested deeper than 200 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // A main scene with one object keeps the rest of the content in order, so the damaged file
        // accounts for the single error counted below.
        dir.Write("scenes/Main.json", R"({"objects": [{"name": "Camera"}]})");
        // Neither mkfifo nor create_symlink makes missing parent folders, so this one has to exist
        // before the row runs.
        fs::create_directories(dir.Path() / "units");
        c.make(dir);
        auto r = RunPathrift("--content " + dir.Path().string() + " check");
        EXPECT_EQ(r.status, 1) << r.output;
        // The added newline ties the text to the end of its line, so a longer message would not
        // match.
        EXPECT_NE(r.output.find(c.line + "\n"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("1 error(s) in"), std::string::npos) << r.output;
    }
}
