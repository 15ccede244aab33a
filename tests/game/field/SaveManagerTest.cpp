/*
 * Checks how the field module's save record is written, read back and reset, and how it shares one
 * file with the lane module's record. Both modules keep the working copy in a static currentSave,
 * so tests overwrite that copy between saving and loading; what they read afterwards can then come
 * only from LoadGame. Damaged and partly filled files must lead to a default record.
 */
#include "game/field/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTestHost.h"
#include "game/lane/SaveManager.h"

namespace {
using FieldSaveManager = gametest::GameTest;
using Skirmora::SaveManager;
}  // namespace

TEST_F(FieldSaveManager, FirstLaunchGivesDefaultsAndWritesNothing) {
    // This sets a value that differs from the default, so the later check shows that LoadGame
    // replaced the record even though no file exists.
    SaveManager::currentSave.tutorialCompleted = true;
    SaveManager::LoadGame();
    const auto& s = SaveManager::currentSave;
    EXPECT_EQ(s.currentLevel, 1);
    EXPECT_TRUE(s.vibrationsEnabled);
    EXPECT_TRUE(s.soundsEnabled);
    EXPECT_FALSE(s.gotNoAds);
    EXPECT_FALSE(s.tutorialCompleted);
    EXPECT_TRUE(s.unitSaveDatas.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(FieldSaveManager, CardsRoundTrip) {
    Skirmora::UnitSaveData card;
    card.unitName = "Knight";
    card.currentLevel = 4;
    card.isOwned = true;
    card.cardsCount = 7;
    SaveManager::currentSave.unitSaveDatas["Knight"] = card;
    SaveManager::SaveGame();
    // Wiping the copy in memory makes sure the card checked below was read from the file.
    SaveManager::currentSave = {};
    SaveManager::LoadGame();
    ASSERT_EQ(SaveManager::currentSave.unitSaveDatas.count("Knight"), 1u);
    const auto& back = SaveManager::currentSave.unitSaveDatas.at("Knight");
    EXPECT_EQ(back.currentLevel, 4);
    EXPECT_TRUE(back.isOwned);
    EXPECT_EQ(back.cardsCount, 7);
    // This field was not set before saving, so it comes back with its default.
    EXPECT_FALSE(back.isInDeck);
}

// Both modules keep their record under one key in one file: saving one never loses the other.
TEST_F(FieldSaveManager, LaneAndFieldRecordsSurviveEachOthersSaves) {
    // Both orders are run because whichever module saves second has to keep what the first one
    // wrote.
    for (bool laneFirst : {true, false}) {
        // Each pass starts without a file; otherwise the second could pass on records left by the
        // first.
        std::filesystem::remove(SaveFile());
        Pathrift::SaveManager::currentSave = {};
        Skirmora::SaveManager::currentSave = {};
        Pathrift::SaveManager::currentSave.currentLevel = 6;
        Skirmora::SaveManager::currentSave.currentLevel = 23;
        Skirmora::SaveManager::currentSave.unitSaveDatas["Tank"].currentLevel = 2;
        if (laneFirst) {
            Pathrift::SaveManager::SaveGame();
            Skirmora::SaveManager::SaveGame();
        } else {
            Skirmora::SaveManager::SaveGame();
            Pathrift::SaveManager::SaveGame();
        }
        // A further save of one side with new progress keeps the other's stored values.
        Pathrift::SaveManager::currentSave.currentLevel = 7;
        Pathrift::SaveManager::SaveGame();

        Pathrift::SaveManager::currentSave = {};
        Skirmora::SaveManager::currentSave = {};
        Pathrift::SaveManager::LoadGame();
        Skirmora::SaveManager::LoadGame();
        EXPECT_EQ(Pathrift::SaveManager::currentSave.currentLevel, 7) << "lane first: " << laneFirst;
        EXPECT_EQ(Skirmora::SaveManager::currentSave.currentLevel, 23) << "lane first: " << laneFirst;
        // The subscript creates a default card if Tank was lost, so a failure shows up as a wrong
        // level and not as an exception.
        EXPECT_EQ(Skirmora::SaveManager::currentSave.unitSaveDatas["Tank"].currentLevel, 2);
    }
}

TEST_F(FieldSaveManager, AFileWithOnlyTheLaneRecordGivesAFreshFieldRecord) {
    Pathrift::SaveManager::currentSave.currentLevel = 8;
    Pathrift::SaveManager::SaveGame();
    // The 30 exists only in memory and the lane's 8 only in the file. Getting 1 shows that neither
    // one leaks into the loaded field record.
    SaveManager::currentSave.currentLevel = 30;
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
}

TEST_F(FieldSaveManager, CorruptFileDoesNotLoseTheNextSave) {
    WriteSaveFile("not json at all");
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 1);

    // The unreadable text is still on disk here, and the save has to replace it with valid JSON.
    SaveManager::currentSave.currentGolds = 40;
    SaveManager::SaveGame();
    // Records sit under one shared key, each under its own qualified type name, which keeps the
    // two modules apart.
    EXPECT_EQ(ReadSaveFile()["GameSaveDatas"]["Skirmora.GameSaveData"]["currentGolds"], 40);
}

TEST_F(FieldSaveManager, ResetSaveWritesADefaultRecordAtOnce) {
    SaveManager::currentSave.currentLevel = 9;
    SaveManager::SaveGame();
    SaveManager::ResetSave();
    // Memory is set back to 9 after the reset, so reading 1 proves that ResetSave wrote the file
    // itself.
    SaveManager::currentSave.currentLevel = 9;
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
}
