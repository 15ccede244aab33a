/*
 * Covers the static helpers that change currencies and energy, pause the game and pick side
 * colours. The totals live in GameManager, while GameHelper raises the change events. The fixture
 * records each event as its name plus its number, so comparing one list checks which events fired,
 * how often, in what order and with what value. Currency events carry the size of the change, but
 * the energy event carries the new total.
 */
#include "game/lane/GameHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/lane/GameManager.h"

namespace {

using Pathrift::GameHelper;
using Pathrift::GameManager;

class LaneGameHelper : public lanetest::LaneTest {
protected:
    void SetUp() override {
        LaneTest::SetUp();
        // Builds one handler per event; the name is captured as a bare pointer, which is fine for
        // string literals because they outlive the fixture.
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

// One table row: op is called with amount, then the static behind total is compared with
// expectedTotal. An empty expectedEvents means that the call must stay silent.
struct CurrencyCase {
    const char* name;
    std::function<void(int)> op;
    int* total;
    int amount;
    int expectedTotal;
    std::vector<std::string> expectedEvents;
};

}  // namespace

TEST_F(LaneGameHelper, CurrencyOperationsReportTheChangeNotTheTotal) {
    // Removing reports a positive amount, so taking 30 golds from 0 yields "gold30" and a total of
    // -30. Currencies have no floor at zero, unlike energy.
    const std::vector<CurrencyCase> cases = {
        {"add gold", GameHelper::AddGolds, &GameManager::CurrentGolds, 25, 25, {"gold25"}},
        {"remove gold", GameHelper::RemoveGolds, &GameManager::CurrentGolds, 30, -30, {"gold30"}},
        {"gold 0", GameHelper::AddGolds, &GameManager::CurrentGolds, 0, 0, {}},
        {"remove gold 0", GameHelper::RemoveGolds, &GameManager::CurrentGolds, 0, 0, {}},
        {"add gems", GameHelper::AddGems, &GameManager::CurrentGems, 3, 3, {"gem3"}},
        {"remove gems", GameHelper::RemoveGems, &GameManager::CurrentGems, 4, -4, {"gem4"}},
        {"add tickets", GameHelper::AddTickets, &GameManager::CurrentTickets, 7, 7, {"ticket7"}},
        {"remove tickets", GameHelper::RemoveTickets, &GameManager::CurrentTickets, 2, -2, {"ticket2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the totals back to 0 for each row; without it the 25 golds of the first row would
        // turn the second result into -5.
        GameManager::ResetStatics();
        events.clear();
        c.op(c.amount);
        EXPECT_EQ(*c.total, c.expectedTotal);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST_F(LaneGameHelper, EnergyIsClampedAndReportsTheNewTotal) {
    struct Case {
        const char* name;
        int start;
        bool add;
        int amount;
        int expected;
        std::vector<std::string> events;
    };
    // The event carries the clamped result, not the raw sum: 8 + 5 = 13 is reported as 10, and 7 -
    // 9 = -2 as 0. An amount of 0 raises nothing.
    const std::vector<Case> cases = {
        {"add over the cap", 8, true, 5, 10, {"energy10"}},
        {"remove below 0", 4, false, 15, 0, {"energy0"}},
        {"add 0", 4, true, 0, 4, {}},
        {"remove 0", 4, false, 0, 4, {}},
        {"remove some", 7, false, 3, 4, {"energy4"}},
        {"add negative", 7, true, -9, 0, {"energy0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::CurrentEnergy = c.start;
        events.clear();
        c.add ? GameHelper::AddEnergy(c.amount) : GameHelper::RemoveEnergy(c.amount);
        EXPECT_EQ(GameManager::CurrentEnergy, c.expected);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LaneGameHelper, EnergyEventCanBeRaisedWithoutSubscribers) {
    GameHelper::ResetStatics();
    EXPECT_EQ(GameHelper::OnEnergyValueChanged.Count(), 1u);
    GameHelper::AddEnergy(-1);
    // The test sets no energy itself, so 9 after adding -1 means that it started at 10.
    EXPECT_EQ(GameManager::CurrentEnergy, 9);
}

TEST_F(LaneGameHelper, RelativeEnergyIsClamped) {
    GameManager::CurrentEnergy = 5;
    EXPECT_FLOAT_EQ(GameManager::RelativeEnergy(), 0.5f);
    // A direct write skips the clamp in AddEnergy, so RelativeEnergy has to limit 15 / 10 = 1.5 to
    // 1 itself.
    GameManager::CurrentEnergy = 15;
    EXPECT_FLOAT_EQ(GameManager::RelativeEnergy(), 1.f);
}

TEST_F(LaneGameHelper, PauseAtOnceCallsBackAndAskingAgainDoesNothing) {
    std::vector<std::string> calls;
    GameHelper::onGamePauseChange.Add(engine::DelegateKey::Explicit(this),
                                      [&](bool p) { calls.push_back(p ? "paused" : "resumed"); });
    GameHelper::PauseGame(true, 0.f, [&] { calls.push_back("done"); });
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(GameHelper::GameIsPause());
    // With a duration of 0 the callback runs inside the call, and before the pause event is
    // raised.
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "paused"}));

    calls.clear();
    GameHelper::PauseGame(true, 0.5f, [&] { calls.push_back("again"); });
    // One second is twice the requested 0.5 s, so a tween started by mistake would have finished
    // and called back by now.
    Frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
}

TEST_F(LaneGameHelper, SmoothPauseEasesOnRealTimeAndCallsBackAtTheEnd) {
    int done = 0;
    GameHelper::PauseGame(true, 0.5f, [&] { ++done; });
    EXPECT_TRUE(GameHelper::GameIsPause());  // at once, before the time scale arrives
    // Half of the 30 frames that 0.5 s takes. The tween cannot run on scaled time, because it
    // would slow itself down as the scale sinks towards 0.
    Frames(15);                              // 0.25 s
    const float halfway = engine::Time::TimeScale();
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 1.f);
    EXPECT_EQ(done, 0);
    // Brings the total to 31 frames, one past the end, so rounding cannot leave the tween
    // unfinished.
    Frames(16);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(GameHelper::smoothPauseTween.IsActive());
}

TEST_F(LaneGameHelper, ResumingKillsARunningSmoothPauseWithoutItsCallback) {
    int pauseDone = 0, resumeDone = 0;
    GameHelper::PauseGame(true, 1.f, [&] { ++pauseDone; });
    Frames(10);
    GameHelper::PauseGame(false, 0.f, [&] { ++resumeDone; });
    // The first pause would have ended 50 frames after the resume. Waiting 120 shows that its
    // tween is gone: it neither calls back nor pulls the time scale to 0 again.
    Frames(120);
    EXPECT_EQ(pauseDone, 0);
    EXPECT_EQ(resumeDone, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(LaneGameHelper, OwnerColoursWithMagentaForUnknownSides) {
    using Pathrift::UnitOwner;
    // A value that is neither side, used to reach the fallback colour.
    const auto unknown = static_cast<UnitOwner>(7);
    const engine::Color magenta{1.f, 0.f, 1.f, 1.f};
    auto same = [](const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    EXPECT_TRUE(same(GameHelper::GetOwnerColor(UnitOwner::Ally), GameHelper::allyColor));
    EXPECT_TRUE(same(GameHelper::GetOwnerColor(UnitOwner::Enemy), GameHelper::enemyColor));
    EXPECT_TRUE(same(GameHelper::GetOwnerColorBuilding(UnitOwner::Ally), GameHelper::allyBuildingColor));
    EXPECT_TRUE(same(GameHelper::GetOwnerColorBuilding(UnitOwner::Enemy), GameHelper::enemyBuildingColor));
    EXPECT_TRUE(same(GameHelper::GetOtherColor(UnitOwner::Ally), GameHelper::enemyColor));
    EXPECT_TRUE(same(GameHelper::GetOtherColor(UnitOwner::Enemy), GameHelper::allyColor));
    // The three functions share one signature, so a single pointer type can loop over them.
    for (auto* fn :
         {&GameHelper::GetOwnerColor, &GameHelper::GetOwnerColorBuilding, &GameHelper::GetOtherColor})
        EXPECT_TRUE(same(fn(unknown), magenta));
}
