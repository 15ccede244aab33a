/*
 * Checks how the progress record travels between the static SaveManager::currentSave and the save
 * file. Since that record is shared, most tests put a wrong value in it before loading, so that a
 * right value afterwards can only come from the load. Damaged files and values are written by
 * hand, and the log is read to see whether the repair was reported.
 */
#include "game/lane/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameTestHost.h"

namespace {
using LaneSaveManager = gametest::GameTest;
using Pathrift::SaveManager;
}  // namespace

TEST_F(LaneSaveManager, FirstLaunchGivesDefaultsAndWritesNothing) {
    // Without this leftover 7, a load that did nothing could pass for one that gave defaults.
    SaveManager::currentSave.currentLevel = 7;
    SaveManager::LoadGame();
    const auto& s = SaveManager::currentSave;
    EXPECT_EQ(s.currentLevel, 1);
    EXPECT_TRUE(s.vibrationsEnabled);
    EXPECT_TRUE(s.soundsEnabled);
    EXPECT_FALSE(s.gotNoAds);
    EXPECT_EQ(s.currentGolds + s.currentGems + s.currentTickets, 0);
    // Loading alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(LaneSaveManager, ProgressReachesTheFileOnlyWhenSaved) {
    SaveManager::LoadGame();
    SaveManager::currentSave.currentLevel = 2;
    SaveManager::currentSave.currentGems = 4;
    SaveManager::SaveGame();
    // The load has to replace this 3 with the stored 2, which proves that assigning a field does
    // not write it.
    SaveManager::currentSave.currentLevel = 3;  // never saved
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 2);
    EXPECT_EQ(SaveManager::currentSave.currentGems, 4);
}

TEST_F(LaneSaveManager, ResetSaveWritesADefaultRecordAtOnce) {
    SaveManager::currentSave.currentLevel = 9;
    SaveManager::SaveGame();
    SaveManager::ResetSave();
    // Reads the file itself instead of calling LoadGame, so the level 1 found here was written by
    // ResetSave with no SaveGame after it.
    EXPECT_EQ(ReadSaveFile()["GameSaveDatas"]["Pathrift.GameSaveData"]["currentLevel"], 1);
}

TEST_F(LaneSaveManager, AnEntryThatIsNoLaneRecordFallsBackToDefaults) {
    // A field record only, then a lane entry of the wrong shape.
    WriteSaveFile(R"({"GameSaveDatas": {"Skirmora.GameSaveData": {"currentLevel": 12}}})");
    SaveManager::currentSave.currentLevel = 5;
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);

    // The key is right this time, but its value is an array where an object of named fields is
    // expected.
    WriteSaveFile(R"({"GameSaveDatas": {"Pathrift.GameSaveData": [1, 2]}})");
    SaveManager::currentSave.currentLevel = 5;
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
}

TEST_F(LaneSaveManager, CorruptFileIsReportedKeptAsideAndTheNextSaveSucceeds) {
    // The text breaks off inside a key, so it cannot be parsed as JSON at all.
    WriteSaveFile("{\"GameSaveDatas\": {\"Pathrift.Ga");
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(std::filesystem::exists(SaveDir() / "GameSaveDatas.corrupt-1.json"));

    SaveManager::currentSave.currentLevel = 4;
    SaveManager::SaveGame();
    // Wipes the record in memory, so the 4 read back below must come from the file saved after the
    // corrupt one.
    SaveManager::currentSave = {};
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 4);
}

// A damaged level number must never strand the player: it is repaired on load, with a warning.
TEST_F(LaneSaveManager, OutOfRangeValuesAreRepairedOnLoad) {
    struct Case {
        const char* stored;
        int level;
        int golds;
    };
    // The third number is 2^64 - 1, far beyond an int; narrowed carelessly it would turn into -1.
    // The last case shows that fields are repaired one by one: the level stays 3 while the gold
    // goes from -20 to 0.
    for (const Case& c : {Case{R"("currentLevel": 0)", 1, 0}, Case{R"("currentLevel": -5)", 1, 0},
                          Case{R"("currentLevel": 18446744073709551615)", 1, 0},
                          Case{R"("currentLevel": 3, "currentGolds": -20)", 3, 0}}) {
        SCOPED_TRACE(c.stored);
        // Messages from the previous case would otherwise satisfy this case's check.
        engine::Log::Clear();
        WriteSaveFile(std::string(R"({"GameSaveDatas": {"Pathrift.GameSaveData": {)") + c.stored + "}}}");
        SaveManager::LoadGame();
        EXPECT_EQ(SaveManager::currentSave.currentLevel, c.level);
        EXPECT_EQ(SaveManager::currentSave.currentGolds, c.golds);
        EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error),
                  1);
    }
}

// The speed switch's setting: 1, 2 and 4 come back as saved; anything else, or a save from
// before the switch, gives 1. Only a value no run could write is warned about.
TEST_F(LaneSaveManager, GameSpeedIsKeptAndAnUnknownOneRepairedToOne) {
    struct Case {
        const char* stored;
        int speed;
        bool warned;
    };
    // The value 3 lies between two accepted speeds, so a plain range check from 1 to 4 would
    // wrongly keep it. The case that stores only a level has no speed field, and must give 1
    // without a warning.
    for (const Case& c : {Case{R"("gameSpeed": 4)", 4, false}, Case{R"("gameSpeed": 2)", 2, false},
                          Case{R"("currentLevel": 3)", 1, false}, Case{R"("gameSpeed": 3)", 1, true},
                          Case{R"("gameSpeed": 0)", 1, true}, Case{R"("gameSpeed": -4)", 1, true}}) {
        SCOPED_TRACE(c.stored);
        engine::Log::Clear();
        WriteSaveFile(std::string(R"({"GameSaveDatas": {"Pathrift.GameSaveData": {)") + c.stored + "}}}");
        SaveManager::LoadGame();
        EXPECT_EQ(SaveManager::currentSave.gameSpeed, c.speed);
        // Compared both ways, so a needless warning fails the test just as a missing one does.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) > 0, c.warned);
    }
    SaveManager::currentSave.gameSpeed = 2;
    SaveManager::SaveGame();
    EXPECT_EQ(ReadSaveFile()["GameSaveDatas"]["Pathrift.GameSaveData"]["gameSpeed"], 2);
}
