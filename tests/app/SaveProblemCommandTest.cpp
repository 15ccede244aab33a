/*
 * Checks what the play command does when its save file cannot be read or written. Each test first
 * puts an obstacle into a temporary save folder, then runs the command and compares the exit
 * status, the message and the folder's content afterwards. A save that cannot be read gives status
 * 2, and one that cannot be written gives status 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunPathrift;

const std::string kContent = std::string(PATHRIFT_TEST_FIXTURES) + "/runner/content";
const std::string kSave = "GameSaveDatas.json";

std::string Play(const testsupport::TempDir& saves, const std::string& args) {
    return "--content " + kContent + " play --save-dir " + saves.Path().string() + " " + args;
}

// Counts only the top level: a folder counts as one entry, whatever it holds.
std::size_t Entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A save that cannot be read stops the run before the game starts over, and stays as it is.
TEST(SaveProblemCommand, AnUnreadableSaveStopsWithExitTwoAndIsLeftAlone) {
    testsupport::TempDir saves;
    // A folder in the file's place cannot be read as a save. The inner folder keeps it from being
    // empty, so a plain remove or a rename over it would fail as well.
    fs::create_directories(saves.Path() / kSave / "inside");
    auto r = RunPathrift(Play(saves, "--levels 1"));
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    EXPECT_NE(r.output.find("save file '" + (saves.Path() / kSave).string() + "' cannot be read"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::is_directory(saves.Path() / kSave / "inside"));
    // A single entry means that no backup or temporary file was left beside the save.
    EXPECT_EQ(Entries(saves.Path()), 1u);
}

TEST(SaveProblemCommand, AProtectedSaveIsNotCalledCorrupt) {
    // Permission bits do not stop the superuser from reading, so the condition under test could
    // not arise.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    testsupport::TempDir saves;
    saves.Write(kSave, R"({"GameSaveDatas": {"Pathrift.GameSaveData": {"currentLevel": 3}}})");
    fs::permissions(saves.Path() / kSave, fs::perms::none);
    auto r = RunPathrift(Play(saves, "--levels 1"));
    // The rights come back before the checks, because Read below has to open the file.
    fs::permissions(saves.Path() / kSave, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output.find("corrupt"), std::string::npos) << r.output;
    EXPECT_NE(saves.Read(kSave).find("\"currentLevel\": 3"), std::string::npos);
    EXPECT_EQ(Entries(saves.Path()), 1u);
}

// The summary tells what the file holds: a write that failed is an error with its reason.
TEST(SaveProblemCommand, AFailedSaveIsReportedWithItsReasonAndExitOne) {
    testsupport::TempDir saves;
    // This run wins level 1 and leaves a good save at level 2, the state that the failed writes
    // below must preserve.
    ASSERT_EQ(RunPathrift(Play(saves, "--levels 1")).status, 0);
    const std::string before = saves.Read(kSave);
    ASSERT_NE(before.find("\"currentLevel\": 2"), std::string::npos) << before;
    // A folder under the save's name plus ".tmp" makes writing fail with "Is a directory", while
    // the save itself stays readable.
    fs::create_directories(saves.Path() / (kSave + ".tmp") / "inside");
    auto r = RunPathrift(Play(saves, "--levels 1"), false);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output.find("saved level 3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NOT SAVED (the file still holds level 2)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("not saved: Save file"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Is a directory"), std::string::npos) << r.output;
    EXPECT_EQ(saves.Read(kSave), before);

    // The file still holds level 2 and the obstacle is still there, so this run meets the same
    // failure.
    auto json = RunPathrift(Play(saves, "--levels 1 --json"), false);
    EXPECT_EQ(json.status, 1);
    // Matched as raw text, which also fixes the order of the two keys and that they are adjacent.
    EXPECT_NE(json.output.find("\"saved_level\":2,\"save_failure\":\"Save file"), std::string::npos)
        << json.output;
}

}  // namespace
