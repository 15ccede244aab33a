/*
 * Runs the check and content refresh commands on a private copy of the game's content. The tests
 * edit a source value or add a file, expect check to name the computed fields that no longer
 * agree, then expect refresh to correct them and a second check to pass. Some also compare the
 * refreshed file byte for byte, since refresh must leave hand-written formatting alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunPathrift;

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Reports a missing text but returns the input unchanged, so the test goes on to its later
    // checks. If the content no longer holds the text, this is the failure to look at first.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ContentRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        // Refresh writes into the content folder, so the tests work on a copy and the real content
        // stays as it was.
        std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir_.Path(), std::filesystem::copy_options::recursive);
        original_ = dir_.Read(kLevel);
    }
    testsupport::CommandResult Pathrift(const std::string& command) {
        return RunPathrift("--content " + dir_.Path().string() + " " + command);
    }

    static constexpr const char* kLevel = "scenes/Level_3.json";
    // Includes the indentation and the line break, so removing it takes out the whole line and
    // leaves valid JSON. It must match the level file exactly.
    static constexpr const char* kEnemyBases =
        R"(          "enemyBases": ["Level_3/EnemyBase0", "Level_3/EnemyBase1"],
)";
    testsupport::TempDir dir_;
    std::string original_;
};

// Spawn times add up the delays, so one longer delay moves its own action and those after it.
// Raising the first delay by 3 s, from 4.13 to 7.13, makes that action due at 7.13 and the third
// at 15.39, which is also the total duration.
TEST_F(ContentRefresh, CheckNamesStaleFieldsAndRefreshRewritesOnlyThem) {
    // A designer lengthens the first delay of a script and loses a computed list.
    std::string edited = ReplaceFirst(original_, "\"spawnDelay\": 4.13,", "\"spawnDelay\": 7.13,");
    edited = ReplaceFirst(edited, kEnemyBases, "");
    dir_.Write(kLevel, edited);

    // Check reports stale fields with exit code 1 and the value it would expect; a list that is
    // absent counts as stale too.
    auto check = Pathrift("check");
    EXPECT_EQ(check.status, 1);
    const std::string action =
        "content/scenes/Level_3.json: /objects/0/children/1/components/0/spawnSequence/";
    // The last entry is wrapped in std::string because the loop's braced list needs elements of
    // one type, and the others are already strings.
    for (const std::string& expected :
         {action + "spawnActions/0/spawnTime: stale: expected 7.13",
          action + "spawnActions/2/spawnTime: stale: expected 15.39",
          action + "totalDuration: stale: expected 15.39",
          std::string("content/scenes/Level_3.json: /objects/0/components/0/enemyBases: stale: expected "
                      "[\"Level_3/EnemyBase0\",\"Level_3/EnemyBase1\"]")})
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    // Untouched fields are not reported.
    EXPECT_EQ(check.output.find("levelSplines"), std::string::npos) << check.output;

    auto refresh = Pathrift("content refresh");
    EXPECT_EQ(refresh.status, 0) << refresh.output;
    EXPECT_NE(refresh.output.find("wrote content/scenes/Level_3.json"), std::string::npos) << refresh.output;
    // Level_4 was not edited, so refresh must not mention it: files that are up to date are left
    // unwritten.
    EXPECT_EQ(refresh.output.find("Level_4"), std::string::npos) << "an up-to-date file was rewritten";
    EXPECT_EQ(Pathrift("check").status, 0);

    // Undoing the edit and refreshing again gives the original file back, byte for byte: keys
    // keep their places and formatting, and the list comes back where it was.
    dir_.Write(kLevel, ReplaceFirst(dir_.Read(kLevel), "\"spawnDelay\": 7.13,", "\"spawnDelay\": 4.13,"));
    EXPECT_EQ(Pathrift("content refresh").status, 0);
    EXPECT_EQ(dir_.Read(kLevel), original_);
}

TEST_F(ContentRefresh, AnAmbiguousReferenceIsAnErrorNotAGuess) {
    // Two lanes of one name: the first would be found for both.
    std::string edited = original_;
    // Offset 4 is the digit after \"Lane\". Each pass removes one \"Lane1\", so the loop ends, and
    // references change along with the names they point to.
    for (auto at = edited.find("Lane1"); at != std::string::npos; at = edited.find("Lane1"))
        edited[at + 4] = '0';
    dir_.Write(kLevel, edited);
    auto refresh = Pathrift("content refresh");
    // Refresh fails here because a path finds the first object of that name, so a reference to the
    // second lane could not be told from one to the first.
    EXPECT_EQ(refresh.status, 1);
    EXPECT_NE(refresh.output.find("'Level_3/Lane0' names another object first"), std::string::npos)
        << refresh.output;
}

TEST_F(ContentRefresh, ATemplateCarryingASpawnerKeepsItsScriptTimesInItsOwnFile) {
    dir_.Write("templates/level/Outpost.json", R"({"object": {"name": "Outpost", "components": [
  {"type": "Pathrift.MilitaryBase", "owner": "Enemy"},
  {"type": "Pathrift.Spawner", "militaryBase": "Outpost", "spawnSequence": {"spawnActions": [
    {"spawnUnitType": "units/Swordsman", "spawnCount": 2, "spawnDelay": 3},
    {"spawnUnitType": "units/Archer", "spawnCount": 1, "spawnDelay": 1.5}]}}]}})");
    // The second action is due at 3 + 1.5 = 4.5 s, and the error's path starts at /object, the
    // template's root.
    auto check = Pathrift("check");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("content/templates/level/Outpost.json: /object/components/1/spawnSequence/"
                                "spawnActions/1/spawnTime: stale: expected 4.5"),
              std::string::npos)
        << check.output;

    EXPECT_EQ(Pathrift("content refresh").status, 0);
    // Reads the template file itself, as the computed fields must be stored there and not in a
    // level that uses it.
    const auto written = nlohmann::json::parse(dir_.Read("templates/level/Outpost.json"));
    const auto& sequence = written["object"]["components"][1]["spawnSequence"];
    // 50 energy; 3 s regain round(2.25) = 2 (capped at 50), two swordsmen cost 4; 1.5 s regain 1, an
    // archer 3.
    EXPECT_EQ(sequence["spawnActions"][0]["remainingEnergy"], 46);
    EXPECT_EQ(sequence["spawnActions"][1]["remainingEnergy"], 44);
    // The total duration is the time of the last action, 3 + 1.5 s, and the spawn count is 2 + 1.
    EXPECT_EQ(sequence["totalDuration"], 4.5);
    EXPECT_EQ(sequence["totalSpawnCount"], 3);
    EXPECT_EQ(Pathrift("check").status, 0);
}

}  // namespace

// Tiers start at 1 and rise at each threshold. With thresholds 2 and 4, levels 0 and 1 get tier 1
// and levels 2 and 3 get tier 2; the map ends below the last threshold.
TEST_F(ContentRefresh, EnemyTierMapsAreDerivedFromTheirThresholds) {
    const char* file = "units/field/EnemyGrowthTest.json";
    // Succeeds whether or not the copied content already has this folder.
    std::filesystem::create_directories(dir_.Path() / "units/field");
    dir_.Write(file, R"({
  "type": "Skirmora.Units.EnemyProgressionData",
  "statGrowth": 1.2,
  "tierUpLevels": [2, 4]
}
)");
    auto check = Pathrift("check");
    EXPECT_EQ(check.status, 1);
    const std::string expected = std::string("content/") + file +
                                 ": /enemyTierPerLevel: stale: expected {\"0\":1,\"1\":1,\"2\":2,\"3\":2}";
    EXPECT_NE(check.output.find(expected), std::string::npos) << check.output;

    EXPECT_EQ(Pathrift("content refresh").status, 0);
    // An absent field is added after the existing ones in the file's two-space layout, and the
    // line break at the end stays.
    EXPECT_EQ(dir_.Read(file), R"({
  "type": "Skirmora.Units.EnemyProgressionData",
  "statGrowth": 1.2,
  "tierUpLevels": [2, 4],
  "enemyTierPerLevel": {
    "0": 1,
    "1": 1,
    "2": 2,
    "3": 2
  }
}
)");
    EXPECT_EQ(Pathrift("check").status, 0);
}

TEST_F(ContentRefresh, FieldSpawnerScriptsAreComputedAsTheLaneOnes) {
    std::filesystem::create_directories(dir_.Path() / "units/field");
    // Gives the script a unit with a known price, so the expected energy does not depend on the
    // game's own units.
    dir_.Write("units/field/RefreshTrooper.json",
               R"({"type": "Skirmora.Units.UnitData", "unitName": "T", "price": 20})");
    const char* scene = "scenes/FieldRefreshTest.json";
    dir_.Write(scene, R"({
  "objects": [
    {
      "name": "Base",
      "components": [
        {
          "type": "Skirmora.Leveldesign.Spawner",
          "spawnSequence": {
            "targetEnergy": 50,
            "spawnActions": [
              {"spawnUnitType": "units/field/RefreshTrooper", "spawnCount": 1, "spawnDelay": 2},
              {"spawnUnitType": "units/field/RefreshTrooper", "spawnCount": 2, "spawnDelay": 1}
            ]
          }
        }
      ]
    }
  ]
}
)");
    auto check = Pathrift("check");
    EXPECT_EQ(check.status, 1);
    const std::string seq = "content/scenes/FieldRefreshTest.json: /objects/0/components/0/spawnSequence/";
    // The actions are due at 2 s and 2 + 1 = 3 s. Three troopers cost 60 against a target energy
    // of 50, and the remaining energy may go negative: -2 is reported as it is, not raised to 0.
    for (const std::string& expected :
         {seq + "spawnActions/0/spawnTime: stale: expected 2",
          seq + "spawnActions/1/spawnTime: stale: expected 3",
          seq + "spawnActions/1/remainingEnergy: stale: expected -2",
          seq + "totalDuration: stale: expected 3", seq + "totalSpawnCount: stale: expected 3"})
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    EXPECT_EQ(Pathrift("content refresh").status, 0);
    // The second check runs only if the comparison fails, to add its output to the message.
    EXPECT_EQ(Pathrift("check").status, 0) << Pathrift("check").output;
}
