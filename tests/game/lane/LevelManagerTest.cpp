/*
 * Follows the level manager from choosing a level name, through loading its scene and winning or
 * losing, to swapping in the next scene. The chosen name depends on the saved level number, the
 * threshold and the looping list, which the first two tests set directly on a lone manager. The
 * other tests build the main scene, set the saved number before the first frame and step frames
 * until the level's objectives have registered. The saved record and the level events are static,
 * so the tests reach them through the class and not through an instance.
 */
#include "game/lane/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/lane/LaneScene.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SaveManager.h"

namespace {

using Pathrift::LevelManager;
using Pathrift::SaveManager;

class LevelManagerFlow : public lanetest::LaneTest {
protected:
    bool IsOpen(const std::string& name) { return host().Scenes().GetSceneByName(name) != nullptr; }
    // Takes a base by damage beyond its health.
    static void Take(Pathrift::MilitaryBase* base) { base->TakeDamage(base->health + 1); }
    // Needs a registered level, since CurrentLevel is null until the objectives have run; an index
    // outside the list throws.
    Pathrift::MilitaryBase* EnemyBase(int i) { return levels()->CurrentLevel()->EnemyBases().at(i).Get(); }
    LevelManager* levels() { return LevelManager::Instance(); }
};

}  // namespace

// Up to the threshold the saved number is the level, and the index becomes its position in the
// looping list: saved 2 in {1, 2, 3, 4} gives Level_2 and 1, or -1 when 2 is not listed. Above it,
// the entry at the stored index is left out and one of the rest is drawn: index 0 removes 1 and
// leaves levels 2, 3 and 4.
TEST_F(LevelManagerFlow, FindNextLevelPlaysInOrderUpToTheThresholdThenDraws) {
    struct Case {
        const char* name;
        std::vector<int> looping;
        int saved;
        int indexBefore;
        std::set<std::string> possible;  // every name the draw gives over many seeds
        int indexAfter;                  // -2: any position of the drawn list
    };
    const std::vector<Case> cases = {
        {"at the threshold, listed", {1, 2, 3, 4}, 2, 0, {"Level_2"}, 1},
        {"at the threshold, not listed", {3, 4}, 2, 0, {"Level_2"}, -1},
        {"above: the stored position is left out", {1, 2, 3, 4}, 3, 0, {"Level_2", "Level_3", "Level_4"}, -2},
        {"above: a position outside the list removes nothing",
         {1, 2, 3, 4},
         3,
         -1,
         {"Level_1", "Level_2", "Level_3", "Level_4"},
         -2},
        {"above: past the end removes nothing", {5, 6}, 9, 2, {"Level_5", "Level_6"}, -2},
        {"above: a single looping level repeats", {7}, 9, 0, {"Level_7"}, 0},
        {"above: no looping levels plays the saved number", {}, 9, 0, {"Level_9"}, -1},
    };
    // No frame is stepped in this test, so the manager's own first run does not choose a level in
    // between.
    auto* manager = engine::CreateObject("L")->AddComponent<LevelManager>();
    manager->loopLevelTreshold = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        // The seeds are fixed, so each run gathers the same names; 60 draws are ample to meet each
        // of at most four candidates.
        for (unsigned seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed);
            // The list, the index and the saved number are set again for each seed, because a draw
            // changes the index and the next one would then leave out a different entry.
            manager->loopingLevels = c.looping;
            manager->currentLevelIndex = c.indexBefore;
            SaveManager::currentSave.currentLevel = c.saved;
            seen.insert(manager->FindNextLevel());
            if (c.indexAfter != -2) {
                EXPECT_EQ(manager->currentLevelIndex, c.indexAfter);
            }
        }
        EXPECT_EQ(seen, c.possible);
    }
}

// Repeats the draw by hand from the same seed. The threshold keeps its default of 2, so saved
// level 3 is drawn, and index 0 takes level 1 out of the list first. One Range call over the three
// remaining entries must give the same result, which also shows that the stored index is a
// position in the shortened list and not in loopingLevels.
TEST_F(LevelManagerFlow, TheLoopingDrawUsesTheSeededGenerator) {
    auto* manager = engine::CreateObject("L")->AddComponent<LevelManager>();
    manager->loopingLevels = {1, 2, 3, 4};
    SaveManager::currentSave.currentLevel = 3;
    manager->currentLevelIndex = 0;
    engine::Random::InitState(54);
    const std::string first = manager->FindNextLevel();
    const int index = manager->currentLevelIndex;
    engine::Random::InitState(54);
    const std::vector<int> shortened = {2, 3, 4};
    const int r = engine::Random::Range(0, 3);
    EXPECT_EQ(index, r);
    EXPECT_EQ(first, "Level_" + std::to_string(shortened[static_cast<std::size_t>(r)]));
}

TEST_F(LevelManagerFlow, FirstRunLoadsTheSavedLevelSeedsAndRegisters) {
    auto main = lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    Frames(1);                                  // first runs: the level manager asks for Level_1
    EXPECT_EQ(main.levels->currentLevel, "Level_1");
    EXPECT_EQ(main.levels->lastLevel, "Level_1");
    // Nothing has drawn from the generator since the seed.
    const std::uint32_t next = engine::Random::NextUInt();
    // Seeding again with 54 and getting the same number shows that the manager's first run used
    // that seed.
    engine::Random::InitState(54);
    EXPECT_EQ(next, engine::Random::NextUInt());
    Frames(2);  // the load completes, the objectives first run
    ASSERT_TRUE(IsOpen("Level_1"));
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    EXPECT_EQ(main.levels->PlayerBase()->sceneObject().Name(), "PlayerBase");
    EXPECT_EQ(main.levels->Lanes().size(), 1u);
}

// The threshold of 5 keeps levels 1 and 2 in plain order. Winning level 1 moves the saved number
// from 1 to 2, and units are then matched against the new number: Early, at 1, is not announced,
// and of the two units at 2 only the first in the deck is.
TEST_F(LevelManagerFlow, CompletionRaisesTheEventBeforeTheLevelNumberGrowsThenChecksUnlocks) {
    auto main = lanetest::MakeMainScene(5);
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    Pathrift::UnitData early, second, alsoSecond;
    early.unitName = "Early";
    early.unlockLevel = 1;
    second.unitName = "Second";
    second.unlockLevel = 2;
    alsoSecond.unitName = "AlsoSecond";
    alsoSecond.unlockLevel = 2;
    main.game->_deckUnits = {&early, &second, &alsoSecond};
    Frames(3);
    EXPECT_EQ(TakeSeamCalls(), std::vector<std::string>{});  // level 1 announces nothing

    std::vector<int> seenDuringEvent;
    LevelManager::OnLevelComplete.Add(engine::DelegateKey::Explicit(this), [&] {
        // Records the saved number as listeners see it, which has to be the level just won and not
        // the next one.
        seenDuringEvent.push_back(SaveManager::currentSave.currentLevel);
    });
    Take(EnemyBase(0));
    EXPECT_EQ(seenDuringEvent, std::vector<int>{1});
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 2);
    // lastLevel still names the scene that is open; it catches up with currentLevel when the next
    // load is asked for.
    EXPECT_EQ(main.levels->lastLevel, "Level_1");
    EXPECT_EQ(main.levels->currentLevel, "Level_2");
    auto calls = TakeSeamCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowLevelComplete 0 1", "NotifyUnlockedUnit Second"}));
    EXPECT_TRUE(Logged("Level completed !"));
}

// Adding one to the largest int would overflow, which is undefined behaviour in C++, so the number
// has to stay where it is.
TEST_F(LevelManagerFlow, ALevelNumberAtItsLimitStaysThereWhenWon) {
    auto main = lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    Frames(3);
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    // Set only after Level_1 has loaded, because the manager would otherwise look for a level with
    // this number.
    SaveManager::currentSave.currentLevel = std::numeric_limits<int>::max();
    Take(EnemyBase(0));
    EXPECT_EQ(SaveManager::currentSave.currentLevel, std::numeric_limits<int>::max());
}

TEST_F(LevelManagerFlow, FailureKeepsTheLevelAndContinueReloadsIt) {
    auto main = lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    Frames(3);
    // Held as a Ref and not as a plain pointer, so that it can be tested at the end, after the
    // scene that owned the objectives is gone.
    engine::Ref<Pathrift::LevelObjectives> first = main.levels->CurrentLevel();
    // Losing the starting base is a defeat: the saved number and the level name stay as they were.
    Take(first->StartingBase());
    EXPECT_EQ(SaveManager::currentSave.currentLevel, 1);
    EXPECT_EQ(main.levels->currentLevel, "Level_1");
    EXPECT_EQ(TakeSeamCalls(), (std::vector<std::string>{"PlayFailHaptic", "ShowLevelFailed 0"}));

    main.levels->NotifyLoadNextLevel();
    // 40 frames are about 0.67 s, between the unload and the load, so no level is registered at
    // this point.
    Frames(40);  // past the 0.5 s unload
    EXPECT_FALSE(IsOpen("Level_1"));
    EXPECT_EQ(main.levels->CurrentLevel(), nullptr);
    // Brings the total to 100 frames, about 1.67 s.
    Frames(60);  // past the 1.5 s load
    EXPECT_TRUE(IsOpen("Level_1"));
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    EXPECT_FALSE(first);  // the old level's objectives went with their scene
}

// The two waits run on different clocks. With the time scale at 0 the 1.5 s load still comes due,
// between frame 88 (1.47 s) and frame 92 (1.53 s), while the 0.5 s unload does not move. Both
// levels are therefore open together until game time runs again.
TEST_F(LevelManagerFlow, ContinueUnloadsOnScaledTimeAndLoadsOnRealTime) {
    auto main = lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    Frames(3);
    main.levels->NotifyLevelCompleted();
    ASSERT_EQ(main.levels->currentLevel, "Level_2");
    engine::Time::SetTimeScale(0.f);
    main.levels->NotifyLoadNextLevel();
    EXPECT_EQ(main.levels->lastLevel, "Level_2");
    Frames(88);  // 1.47 s: neither has happened
    EXPECT_TRUE(IsOpen("Level_1"));
    EXPECT_FALSE(IsOpen("Level_2"));
    Frames(4);  // the load waits on real time
    EXPECT_TRUE(IsOpen("Level_2"));
    EXPECT_TRUE(IsOpen("Level_1"));  // the unload waits on game time
    engine::Time::SetTimeScale(1.f);
    // 32 frames are about 0.53 s of game time, just past the unload's wait.
    Frames(32);
    EXPECT_FALSE(IsOpen("Level_1"));
}

// Victory needs as many takings as the level has enemy bases, here three, and it does not matter
// which base they come from or which side takes it. Taking the first base three times therefore
// wins, and a fourth taking must not raise the event again.
TEST_F(LevelManagerFlow, TakingsOfTheSameBaseCountTowardsVictory) {
    auto main = lanetest::MakeMainScene(5);
    SaveManager::currentSave.currentLevel = 3;  // after the manager has loaded the record
    Frames(3);
    ASSERT_EQ(main.levels->CurrentLevel()->EnemyBases().size(), 3u);
    int completed = 0;
    LevelManager::OnLevelComplete.Add(engine::DelegateKey::Explicit(this), [&] { ++completed; });
    auto* base = EnemyBase(0);
    // The same damage works each time, because a base refills its health when it is taken.
    Take(base);  // the player takes it
    Take(base);  // the opponent takes it back
    EXPECT_EQ(completed, 0);
    Take(base);
    EXPECT_EQ(completed, 1);
    Take(base);  // counting has stopped
    EXPECT_EQ(completed, 1);
}

TEST_F(LevelManagerFlow, CustomMoveSpeedCarriesOverToALevelWithout) {
    auto main = lanetest::MakeMainScene(5);
    SaveManager::currentSave.currentLevel = 3;  // after the manager has loaded the record
    Frames(3);
    // Level_3 sets its own speed of 6, which differs from the component's default of 4, so a reset
    // would show in the last check.
    EXPECT_FLOAT_EQ(main.levels->LevelMoveSpeed(), 6.f);
    SaveManager::currentSave.currentLevel = 3;
    main.levels->NotifyLevelCompleted();  // saved 4: Level_4 has no custom speed
    ASSERT_EQ(main.levels->currentLevel, "Level_4");
    main.levels->NotifyLoadNextLevel();
    // 100 frames are about 1.67 s, enough for the 1.5 s load and for the new objectives to
    // register.
    Frames(100);
    ASSERT_TRUE(IsOpen("Level_4"));
    ASSERT_NE(main.levels->CurrentLevel(), nullptr);
    EXPECT_FLOAT_EQ(main.levels->LevelMoveSpeed(), 6.f);
}

// A start requested too early is remembered: the event, the controller and the base's spawning
// wait until the objectives register, and the event is then raised once.
TEST_F(LevelManagerFlow, StartBeforeTheLevelRegistersStartsWhenItDoes) {
    auto main = lanetest::MakeMainScene();
    SaveManager::currentSave.currentLevel = 1;  // after the manager has loaded the record
    int started = 0;
    LevelManager::OnLevelStarted.Add(engine::DelegateKey::Explicit(this), [&] { ++started; });
    main.game->StartGame();  // the scene has not loaded yet
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(main.controller->Enabled());
    Frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(main.controller->Enabled());
    EXPECT_TRUE(main.levels->PlayerBase()->CanSpawn());
    EXPECT_EQ(main.game->SelectedLane(), main.levels->Lanes().front().Get());
}

TEST_F(LevelManagerFlow, TutorialLevelGoesThroughTheTutorial) {
    auto main = lanetest::MakeMainScene(5);
    // Equal to the threshold, so the saved number itself is played and not a draw.
    SaveManager::currentSave.currentLevel = 5;  // after the manager has loaded the record
    Frames(3);
    // Drops whatever was recorded while loading, so the list below holds only what StartGame
    // caused, in order.
    TakeSeamCalls();
    main.game->StartGame();
    EXPECT_TRUE(Logged("TUTORIAL LEVEL !!"));
    EXPECT_EQ(TakeSeamCalls(), (std::vector<std::string>{"DisplayHealthBar true", "StartTutorial"}));
}
