/*
 * Exercises currency changes, pausing and side colours through static helper functions. Currency
 * totals live in GameManager and are mirrored into SaveManager's current record, so the tests
 * compare both. SetUp turns each currency event into a text such as "gold12", which lets a single
 * list show the order and the values reported. The pause tests read the engine's time scale
 * between stepped frames, since pausing works by driving that scale to 0 and back to 1.
 */
#include "game/field/GameHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"

namespace {

using Skirmora::GameHelper;
using Skirmora::GameManager;
using Skirmora::SaveManager;
using Skirmora::UnitOwner;

class FieldGameHelper : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Builds one handler per currency. The name is a string literal, so the captured pointer
        // stays valid for as long as the event holds the handler.
        auto record = [this](const char* name) {
            return [this, name](int v) { events.push_back(std::string(name) + std::to_string(v)); };
        };
        GameHelper::OnGoldValueChanged.Add(engine::DelegateKey::Explicit(this, 1), record("gold"));
        GameHelper::OnGemValueChanged.Add(engine::DelegateKey::Explicit(this, 2), record("gem"));
        GameHelper::OnTicketValueChanged.Add(engine::DelegateKey::Explicit(this, 3), record("ticket"));
        GameHelper::OnEnergyValueChanged.Add(engine::DelegateKey::Explicit(this, 4), record("energy"));
    }
    std::vector<std::string> events;
};

// Compares without tolerance, which suits constants that are handed through unchanged.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST_F(FieldGameHelper, CurrencyChangesKeepTheRecordInStepAndReportTheAmount) {
    // A zero amount is dropped without an event.
    GameHelper::AddGolds(0);
    GameHelper::RemoveGems(0);
    EXPECT_TRUE(events.empty());

    // The events carry the amount moved, as a positive number for removals too: 12 added and 5
    // removed leaves 7 gold but reports gold5. Tickets have no floor, so removing one from zero
    // leaves -1.
    GameHelper::RemoveTickets(1);
    GameHelper::AddGolds(12);
    GameHelper::RemoveGolds(5);
    GameHelper::AddGems(3);
    EXPECT_EQ(events, (std::vector<std::string>{"ticket1", "gold12", "gold5", "gem3"}));
    EXPECT_EQ(GameManager::CurrentTickets, -1);
    EXPECT_EQ(GameManager::CurrentGolds, 7);
    EXPECT_EQ(GameManager::CurrentGems, 3);
    const auto& s = SaveManager::currentSave;
    EXPECT_EQ(s.currentTickets, -1);
    EXPECT_EQ(s.currentGolds, 7);
    EXPECT_EQ(s.currentGems, 3);
    // Changing a currency updates the record in memory and writes no file.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(FieldGameHelper, EnergyIsClampedAndReportsTheNewTotal) {
    EXPECT_EQ(GameHelper::OnEnergyValueChanged.Count(), 2u);  // the initial no-op and ours
    // Energy reports the clamped total and not the change: 90 + 30 stops at 100, 100 + 5 stays
    // there and is reported again, and 100 - 200 stops at 0.
    GameManager::CurrentEnergy = 90;
    GameHelper::AddEnergy(30);
    EXPECT_EQ(GameManager::CurrentEnergy, 100);
    GameHelper::AddEnergy(5);  // already full: still reported
    GameHelper::RemoveEnergy(200);
    EXPECT_EQ(GameManager::CurrentEnergy, 0);
    // Removing zero adds no fourth entry to the list.
    GameHelper::RemoveEnergy(0);
    EXPECT_EQ(events, (std::vector<std::string>{"energy100", "energy100", "energy0"}));
}

TEST_F(FieldGameHelper, ImmediatePauseSetsTimeThenCallsBackThenAnnounces) {
    std::vector<std::string> order;
    // The "-stale" suffix appears if GameIsPause does not yet agree with the event's argument, so
    // the expected text also proves that the flag is set before the event is raised.
    GameHelper::onGamePauseChange.Add(engine::DelegateKey::Explicit(this, 9), [&](bool paused) {
        order.push_back(std::string("event:") + (paused ? "paused" : "running") +
                        (GameHelper::GameIsPause() == paused ? "" : "-stale"));
    });
    auto cb = [&] {
        order.push_back(std::string("cb:scale") +
                        std::to_string(static_cast<int>(engine::Time::TimeScale())) +
                        (GameHelper::GameIsPause() ? "-paused" : "-running"));
    };
    // With no duration the order is time scale, callback, flag, event. The callback therefore sees
    // scale 0 while GameIsPause is still false.
    GameHelper::PauseGame(true, 0.f, cb);
    GameHelper::PauseGame(true, 0.f, cb);  // already paused: nothing
    EXPECT_EQ(order, (std::vector<std::string>{"cb:scale0-running", "event:paused"}));
    EXPECT_TRUE(GameHelper::GameIsPause());

    GameHelper::PauseGame(false, 0.f, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(GameHelper::GameIsPause());
}

TEST_F(FieldGameHelper, SmoothPauseEasesOnRealTimeAndCallsBackOnArrival) {
    int calls = 0;
    GameHelper::PauseGame(true, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(GameHelper::GameIsPause());  // at once, while time still runs
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // 15 frames are half of the 0.5 s. Out-quad has then covered 1 - 0.5 * 0.5 = 0.75 of the way,
    // which leaves a scale near 0.25.
    host().StepFrames(15);
    const float midway = engine::Time::TimeScale();
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 0.5f);  // out-quad: more than half-way after half the time
    EXPECT_EQ(calls, 0);
    // This makes 31 frames, one more than the 30 that 0.5 s needs, so rounding in the summed frame
    // times cannot leave the ease just short of its end.
    host().StepFrames(16);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(calls, 1);
    host().StepFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(FieldGameHelper, AResumeKillsTheRunningSmoothPause) {
    bool called = false;
    GameHelper::PauseGame(true, 0.5f, [&] { called = true; });
    host().StepFrames(5);
    GameHelper::PauseGame(false, 0.f, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // Far longer than the rest of the half-second ease. Had it survived the resume, it would have
    // pulled the scale down and run its callback by now.
    host().StepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(GameHelper::GameIsPause());
}

// The handle must not keep the old pause (and what its callback holds) past a fresh start.
TEST_F(FieldGameHelper, ResetLetsGoOfTheSmoothPause) {
    // The callback holds a second reference to this counter. The count returning to 1 shows that
    // the callback itself was destroyed, and the value staying 0 shows that it never ran.
    auto held = std::make_shared<int>(0);
    GameHelper::PauseGame(true, 0.5f, [held] { ++*held; });
    host().StepFrames(5);
    GameHelper::ResetStatics();
    EXPECT_FALSE(GameHelper::GameIsPause());
    host().StepFrames(60);
    EXPECT_EQ(*held, 0);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(FieldGameHelper, OwnerColours) {
    const engine::Color magenta{1, 0, 1, 1};
    // A value that is neither side, to reach the magenta fallback of each colour function.
    const auto outside = static_cast<UnitOwner>(7);
    struct Case {
        engine::Color (*op)(UnitOwner);
        engine::Color ally, enemy;
    };
    // The last row has its colours swapped, because GetOtherColor answers with the colour of the
    // opposing side.
    for (const Case& c : {Case{&GameHelper::GetOwnerColor, GameHelper::allyColor, GameHelper::enemyColor},
                          Case{&GameHelper::GetOwnerColorBuilding, GameHelper::allyBuildingColor,
                               GameHelper::enemyBuildingColor},
                          Case{&GameHelper::GetOtherColor, GameHelper::enemyColor, GameHelper::allyColor}}) {
        EXPECT_TRUE(SameColor(c.op(UnitOwner::Ally), c.ally));
        EXPECT_TRUE(SameColor(c.op(UnitOwner::Enemy), c.enemy));
        EXPECT_TRUE(SameColor(c.op(outside), magenta));
    }
    // The table compares the functions with these same constants and would pass whatever they
    // hold, so two of them are pinned to actual values here.
    EXPECT_FLOAT_EQ(GameHelper::allyColor.g, 0.9137255f);
    EXPECT_TRUE(SameColor(GameHelper::enemyBuildingColor, {1, 0, 0, 1}));
}
