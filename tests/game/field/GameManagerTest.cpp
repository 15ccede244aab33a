/*
 * Checks how the manager takes its running totals from the saved record, derives the arena from
 * the level, pays level-end rewards and saves on application events. Most tests create a manager,
 * set the static totals or the current record directly, and call a handler without running any
 * frames. The last two tests need no host and check the reward curve of the economy object alone.
 */
#include "game/field/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/field/GameHelper.h"
#include "game/field/SaveManager.h"

namespace {

class FieldGameManager : public gametest::GameTest {
protected:
    Skirmora::GameManager* MakeManager() {
        // The record has been loaded by the time AddComponent returns, so a stored record must be
        // written before this call. The economy is attached afterwards and has to be there before
        // a level-end handler pays out.
        auto* gm = engine::CreateObject("GameManager")->AddComponent<Skirmora::GameManager>();
        gm->economySO = &economy;
        return gm;
    }
    // Writes the record to the file and then blanks the copy in memory, so that values seen later
    // can only have come from loading.
    void StoreFieldRecord(int level, int golds, int gems, int tickets) {
        Skirmora::SaveManager::currentSave = {};
        Skirmora::SaveManager::currentSave.currentLevel = level;
        Skirmora::SaveManager::currentSave.currentGolds = golds;
        Skirmora::SaveManager::currentSave.currentGems = gems;
        Skirmora::SaveManager::currentSave.currentTickets = tickets;
        Skirmora::SaveManager::SaveGame();
        Skirmora::SaveManager::currentSave = {};
    }
    Skirmora::EconomySO economy;
};

using Skirmora::Arena;
using Skirmora::GameManager;

}  // namespace

TEST_F(FieldGameManager, RunningTotalsStartFromTheLoadedRecord) {
    StoreFieldRecord(12, 50, 3, 2);
    MakeManager();
    EXPECT_EQ(GameManager::CurrentGolds, 50);
    EXPECT_EQ(GameManager::CurrentGems, 3);
    EXPECT_EQ(GameManager::CurrentTickets, 2);
    EXPECT_EQ(GameManager::CurrentArena(), Arena::Arena1);

    Skirmora::GameHelper::AddGolds(5);
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentGolds, 55);  // not 5 over the stored 50
}

TEST_F(FieldGameManager, ADuplicateDoesNotReloadOverTheLiveRecord) {
    MakeManager();
    Skirmora::SaveManager::currentSave.currentLevel = 14;  // progress not yet saved
    // Level 14 exists only in memory. A second load would replace it with the level from storage.
    MakeManager();
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentLevel, 14);
}

TEST_F(FieldGameManager, ArenaFollowsTheSavedLevel) {
    struct Case {
        int level;
        Arena arena;
    };
    // The arena is the level divided by ten, rounded down and capped at 5: 39 gives Arena3 and 500
    // gives Arena5. The negative level falls to Tuto.
    for (const Case& c :
         {Case{0, Arena::Arena0}, Case{1, Arena::Arena0}, Case{9, Arena::Arena0}, Case{10, Arena::Arena1},
          Case{19, Arena::Arena1}, Case{20, Arena::Arena2}, Case{39, Arena::Arena3}, Case{49, Arena::Arena4},
          Case{50, Arena::Arena5}, Case{59, Arena::Arena5}, Case{60, Arena::Arena5}, Case{500, Arena::Arena5},
          Case{-25, Arena::Tuto}}) {
        Skirmora::SaveManager::currentSave.currentLevel = c.level;
        GameManager::SetCurrentArena();
        EXPECT_EQ(GameManager::CurrentArena(), c.arena) << "level " << c.level;
    }
}

TEST_F(FieldGameManager, LevelEndRewardsFollowTheCurveAtTheSavedLevel) {
    struct Case {
        int savedLevel;
        int completeGold;
        int failGold;
    };
    auto* gm = MakeManager();
    // The gold for completing matches the curve one level below the saved one: saved levels 11 and
    // 51 pay 12 and 534, the curve's values at 10 and 50. Failing pays a quarter of that already
    // rounded amount, rounded again: 534 / 4 = 133.5 gives 134.
    for (const Case& c : {Case{1, 5, 1}, Case{3, 6, 2}, Case{11, 12, 3}, Case{51, 534, 134}}) {
        Skirmora::SaveManager::currentSave.currentLevel = c.savedLevel;
        // Lowered before each handler, so that the refill to the maximum is visible both times.
        GameManager::CurrentEnergy = 10;
        const int before = GameManager::CurrentGolds;
        const int gemsBefore = GameManager::CurrentGems;
        gm->LevelManager_OnLevelComplete();
        EXPECT_EQ(GameManager::CurrentGolds - before, c.completeGold) << "level " << c.savedLevel;
        EXPECT_EQ(GameManager::CurrentGems - gemsBefore, 1) << "the gem the screen shows is paid";
        EXPECT_EQ(GameManager::CurrentEnergy, GameManager::MaxEnergy);

        // The gold total is not reset between the two handlers, which is why the check below also
        // subtracts the completion reward.
        GameManager::CurrentEnergy = 10;
        gm->LevelManager_OnLevelFailed();
        EXPECT_EQ(GameManager::CurrentGolds - before - c.completeGold, c.failGold)
            << "level " << c.savedLevel;
        EXPECT_EQ(GameManager::CurrentEnergy, GameManager::MaxEnergy);
    }
}

TEST_F(FieldGameManager, CompletingLogsAndUpdatesTheArenaFailingDoesNeither) {
    auto* gm = MakeManager();
    // Setting the level does not move the arena by itself. It stays at Arena0 through the failure,
    // and the completion handler brings it to Arena2.
    Skirmora::SaveManager::currentSave.currentLevel = 20;
    gm->LevelManager_OnLevelFailed();
    EXPECT_EQ(GameManager::CurrentArena(), Arena::Arena0);
    EXPECT_TRUE(engine::Log::Entries().empty());
    gm->LevelManager_OnLevelComplete();
    EXPECT_EQ(GameManager::CurrentArena(), Arena::Arena2);
    ASSERT_EQ(engine::Log::Entries().size(), 1u);
    EXPECT_EQ(engine::Log::Entries()[0].text, "level compeleted !");
}

TEST_F(FieldGameManager, SavesOnApplicationPauseResumeAndQuit) {
    MakeManager();
    int expected = 0;
    for (int step = 0; step < 3; ++step) {
        // A new gem before each event means the file left by the previous step no longer matches,
        // so each of the three events must write it anew.
        Skirmora::GameHelper::AddGems(1);
        ++expected;
        if (step == 0) host().ApplicationPause(true);
        if (step == 1) host().ApplicationPause(false);
        if (step == 2) host().ApplicationQuit();
        EXPECT_EQ(ReadSaveFile()["GameSaveDatas"]["Skirmora.GameSaveData"]["currentGems"], expected);
    }
}

TEST_F(FieldGameManager, StartGameRaisesOnGameStartAndEnergyRatioIsClamped) {
    auto* gm = MakeManager();
    int starts = 0;
    GameManager::OnGameStart.Add(engine::DelegateKey::Explicit(this), [&] { ++starts; });
    gm->StartGame();
    EXPECT_EQ(starts, 1);

    // The ratio is current over maximum energy: 25 of 100 is 0.25, 150 is capped at 1, and a
    // maximum of zero gives 0 instead of a division by zero.
    GameManager::CurrentEnergy = 25;
    EXPECT_FLOAT_EQ(GameManager::RelativeEnergy(), 0.25f);
    GameManager::CurrentEnergy = 150;
    EXPECT_FLOAT_EQ(GameManager::RelativeEnergy(), 1.f);
    GameManager::MaxEnergy = 0;
    EXPECT_FLOAT_EQ(GameManager::RelativeEnergy(), 0.f);
}

TEST(EconomySO, GoldRewardCurveWithDefaults) {
    const Skirmora::EconomySO economy;
    struct Case {
        int level;
        int reward;
    };
    for (const Case& c : {Case{0, 5}, Case{1, 5}, Case{2, 6}, Case{3, 6}, Case{4, 7}, Case{5, 7}, Case{6, 8},
                          Case{10, 12}, Case{20, 31}, Case{30, 79}, Case{50, 534}, Case{100, 62639}}) {
        EXPECT_EQ(economy.GetGoldRewardAtLevel(c.level), c.reward) << "level " << c.level;
    }
    // The curve's value here is far beyond int. Converting such a floating-point number directly
    // would be undefined behaviour, so the result has to be capped first.
    EXPECT_EQ(economy.GetGoldRewardAtLevel(100000), std::numeric_limits<int>::max());  // saturates
}

TEST(EconomySO, HalvesRoundToEven) {
    Skirmora::EconomySO economy;
    // 1.5 is exact in binary and level 2 applies the growth once, so the products are true ties.
    // Rounding halves upward would give 5 and 17 for the first and last cases.
    economy.goldRewardGrowth = 1.5f;
    struct Case {
        int base;
        int level;
        int reward;
    };
    // 4.5 -> 4, 7.5 -> 8, 1.5 -> 2, 16.5 -> 16
    for (const Case& c : {Case{3, 2, 4}, Case{5, 2, 8}, Case{1, 2, 2}, Case{11, 2, 16}}) {
        economy.goldBaseReward = c.base;
        EXPECT_EQ(economy.GetGoldRewardAtLevel(c.level), c.reward) << "base " << c.base;
    }
}
