// Whole field games on the real content, played by the built-in players through taps and drags.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/save/SaveStore.h"
#include "game/field/GameSaveData.h"
#include "game/field/SaveManager.h"
#include "game/lane/GameSaveData.h"
#include "game/lane/SaveManager.h"
#include "scenarios/ScenarioSupport.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// Starts from the shared scenario options and changes just the mode and the game-time limit, so
// the field runs made inside this process have both in common.
app::PlayOptions FieldOptions(const fs::path& saves, const std::string& bot, int levels) {
    auto o = Options(saves, bot, levels);
    o.mode = "field";
    o.maxGameMinutes = 6;
    return o;
}

// The save directory is one setting for the whole process, so it is pointed at the test's folder
// for the load and put back to an empty path afterwards. Manager supplies the save name and the
// file name, which lets the same code read a field or a lane record. The caller has to check the
// optional before using it.
template <class Record, class Manager>
std::optional<Record> Stored(const fs::path& saves) {
    engine::SaveStore::SetDirectory(saves);
    auto record = engine::SaveStore::Load<Record>(Manager::saveName, Manager::fileName);
    engine::SaveStore::SetDirectory({});
    return record;
}

std::optional<Skirmora::GameSaveData> StoredField(const fs::path& saves) {
    return Stored<Skirmora::GameSaveData, Skirmora::SaveManager>(saves);
}

// Has to run before the player starts, so that the run finds this level in its save folder. The
// other fields keep their defaults. The check on the save is an EXPECT, so the directory is put
// back even when saving fails.
void WriteFieldLevel(const fs::path& saves, int level) {
    engine::SaveStore::SetDirectory(saves);
    Skirmora::GameSaveData record;
    record.currentLevel = level;
    EXPECT_TRUE(
        engine::SaveStore::Save(Skirmora::SaveManager::saveName, record, Skirmora::SaveManager::fileName));
    engine::SaveStore::SetDirectory({});
}

// The greedy player's first five field levels, played once for the tests that read them.
class FieldGreedyRun : public ::testing::Test {
protected:
    // Runs once for the suite, so both tests below read the same finished game and must not change
    // it. The folder outlives the run because the tests load the record from it again.
    static void SetUpTestSuite() {
        saves_ = new testsupport::TempDir;
        app::PlayRunner runner(FieldOptions(saves_->Path(), "greedy", 5));
        summary_ = new app::PlaySummary(runner.Run());
    }
    static void TearDownTestSuite() {
        delete summary_;
        delete saves_;
    }
    static inline testsupport::TempDir* saves_ = nullptr;
    static inline app::PlaySummary* summary_ = nullptr;
};

}  // namespace

TEST_F(FieldGreedyRun, GreedyWinsTheFirstFiveFieldLevels) {
    const auto& s = *summary_;
    EXPECT_EQ(s.failure, "");
    EXPECT_EQ(s.errors, 0);
    ASSERT_EQ(s.levels.size(), 5u);
    for (std::size_t i = 0; i < s.levels.size(); ++i) {
        const auto& l = s.levels[i];
        // Levels count from 1 and the vector from 0: entry 4 is level 5 in scene Field_5. A
        // skipped or repeated level therefore fails here even when the total is right.
        EXPECT_EQ(l.level, static_cast<int>(i) + 1);
        EXPECT_EQ(l.scene, "Field_" + std::to_string(i + 1));
        EXPECT_EQ(l.result, "victory") << l.scene;
        EXPECT_GT(l.unitsDeployed, 0) << l.scene;
        EXPECT_GE(l.basesTaken, 1) << l.scene;
    }
    // The saved level is the one to play next, so winning level 5 leaves 6. The summary and the
    // record read back from disk are checked separately.
    EXPECT_EQ(s.savedLevel, 6);
    auto field = StoredField(saves_->Path());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentLevel, 6);
    EXPECT_GT(field->currentGolds, 0);
}

TEST_F(FieldGreedyRun, TheCollectionRecordsANewUnitAndALevelUp) {
    auto field = StoredField(saves_->Path());
    ASSERT_TRUE(field);
    const auto& cards = field->unitSaveDatas;
    // Level 1 gives the first Drone card: a new unit, put in the deck after the starters.
    ASSERT_TRUE(cards.count("Drone"));
    EXPECT_TRUE(cards.at("Drone").isOwned);
    EXPECT_TRUE(cards.at("Drone").isInDeck);
    EXPECT_EQ(cards.at("Drone").placementIDInDeck, 2);
    // Levels 2 and 5 give Rifleman cards: two are what level 1 needs for level 2.
    ASSERT_TRUE(cards.count("Rifleman"));
    EXPECT_EQ(cards.at("Rifleman").currentLevel, 2);
    // The level-up uses up the cards it needs: two won, two spent, none left.
    EXPECT_EQ(cards.at("Rifleman").cardsCount, 0);
    // A kind not yet won stays out of the collection.
    ASSERT_TRUE(cards.count("Grenadier"));
    // The map has an entry even for a kind the player does not own, so finding a key proves
    // nothing; isOwned decides.
    EXPECT_FALSE(cards.at("Grenadier").isOwned);
}

TEST(FieldPlayScenario, IdleLosesTheFirstLevelAfterTheTutorialAndTheRecordStays) {
    testsupport::TempDir saves;
    // Starting at level 2 leaves the tutorial level out. A defeat must neither raise this number
    // nor lower it, which the summary and the stored record both confirm below.
    WriteFieldLevel(saves.Path(), 2);
    app::PlayRunner runner(FieldOptions(saves.Path(), "idle", 1));
    const auto s = runner.Run();
    EXPECT_EQ(s.failure, "");
    EXPECT_EQ(s.errors, 0);
    ASSERT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels[0].scene, "Field_2");
    EXPECT_EQ(s.levels[0].result, "defeat");
    EXPECT_EQ(s.levels[0].unitsDeployed, 0);
    EXPECT_EQ(s.savedLevel, 2);
    auto field = StoredField(saves.Path());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentLevel, 2);
}

// Each command is a process of its own, so only the files in the shared folder carry progress from
// one to the next. The lane run takes its record from level 1 to 2, the first field run does the
// same for the field record, and the second field run takes that one to 3.
TEST(FieldPlayScenario, BothRecordsSurviveLaterProcesses) {
    testsupport::TempDir saves;
    const std::string common =
        "--content " + RealContent().string() + " play --levels 1 --save-dir " + saves.Path().string();
    auto lane = testsupport::RunPathrift(common);
    ASSERT_EQ(lane.status, 0) << lane.output;
    auto field = testsupport::RunPathrift(common + " --mode field");
    ASSERT_EQ(field.status, 0) << field.output;
    auto laneRecord = Stored<Pathrift::GameSaveData, Pathrift::SaveManager>(saves.Path());
    auto fieldRecord = StoredField(saves.Path());
    ASSERT_TRUE(laneRecord && fieldRecord);
    EXPECT_EQ(laneRecord->currentLevel, 2);
    EXPECT_EQ(fieldRecord->currentLevel, 2);
    // A third process goes on from both.
    field = testsupport::RunPathrift(common + " --mode field --json");
    ASSERT_EQ(field.status, 0) << field.output;
    // Playing Field_2 shows that the process resumed from the stored record instead of starting
    // over at level 1.
    EXPECT_NE(field.output.find(R"("scene":"Field_2")"), std::string::npos) << field.output;
    EXPECT_EQ(StoredField(saves.Path())->currentLevel, 3);
    // The lane record must still be 2 after another field win. The extra parentheses keep the
    // comma between the template arguments from splitting the macro's argument.
    EXPECT_EQ((Stored<Pathrift::GameSaveData, Pathrift::SaveManager>(saves.Path())->currentLevel), 2);
}

TEST(FieldPlayScenario, RandomPlayForSeveralSeedsLogsNoError) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // A new folder for each seed makes every run start without progress from the seed before.
        testsupport::TempDir saves;
        auto options = FieldOptions(saves.Path(), "random", 2);
        options.seed = seed;
        app::PlayRunner runner(options);
        const auto s = runner.Run();
        EXPECT_EQ(s.errors, 0) << "seed " << seed;
        EXPECT_EQ(s.failure, "") << "seed " << seed;
        // Random play may win or lose, so no result is checked, only that two levels were played
        // to an end.
        EXPECT_EQ(s.levels.size(), 2u) << "seed " << seed;
        // Guards against a player that does nothing and so logs no error.
        EXPECT_GT(s.taps, 0) << "seed " << seed;
    }
}
