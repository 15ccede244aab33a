/*
 * Checks a scripted enemy spawner from its time and energy estimate to the units it sends. The
 * fixture builds a base, a lane and a spawner by hand; units appear as children of the base's
 * container, and each action run is recorded with its game time. Nothing runs until StartSpawning
 * is called on the base, so the tests measure from that call or from the first run. Frames advance
 * time by 1/60 s each.
 */
#include "game/lane/Spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "game/GameTestHost.h"
#include "game/units/lane/Unit.h"

namespace {

using Pathrift::Lane;
using Pathrift::MilitaryBase;
using Pathrift::Spawner;
using Pathrift::SpawnerAction;
using Pathrift::SpawnerSequence;
using Pathrift::UnitData;
using Pathrift::UnitOwner;

// Sets only the inputs; spawnTime and remainingEnergy are derived later by OnSpawnActionChanged.
SpawnerAction Action(const UnitData* unit, int count, float delay) {
    SpawnerAction a;
    a.spawnUnitType = unit;
    a.spawnCount = count;
    a.spawnDelay = delay;
    return a;
}

class SpawnerScript : public lanetest::LaneTest {
protected:
    void SetUp() override {
        LaneTest::SetUp();
        unit.unitTemplate = host().Assets().Load<engine::ObjectTemplate>("templates/units/Waiter");
        unit.price = 20;
        auto* baseObject = engine::CreateObject("EnemyBase");
        container = engine::CreateObject("Units", baseObject);
        base = baseObject->AddComponent<MilitaryBase>();
        base->owner = UnitOwner::Enemy;
        base->unitContainer = container;
        auto* laneObject = engine::CreateObject("Lane");
        // The lane stays inactive until its spline has points, so it never starts on an empty
        // path.
        laneObject->SetActive(false);
        laneObject->AddComponent<engine::Spline>()->SetPoints({{0, 0, 0}, {0, 0, 20}});
        lane = laneObject->AddComponent<Lane>();
        laneObject->SetActive(true);
    }
    // The spawner's script is set before it first runs, as content would.
    Spawner* MakeSpawner(std::vector<SpawnerAction> actions, float loopDelay = 5.f) {
        auto* object = engine::CreateObject("Spawner");
        object->SetActive(false);
        auto* s = object->AddComponent<Spawner>();
        s->militaryBase = base;
        s->targetLane = lane;
        s->spawnSequence.spawnActions = std::move(actions);
        s->spawnSequence.loopDelay = loopDelay;
        // Must follow the assignment of the actions, because their absolute times are worked out
        // from the delays here.
        s->spawnSequence.OnSpawnActionChanged();
        // Subscribed while the object is still inactive, so not even the first run can be missed.
        s->onExecuteSequence.Add(engine::DelegateKey::Explicit(this),
                                 [this](const SpawnerAction&, int index) {
                                     runs.push_back({index, engine::Time::Now()});
                                 });
        object->SetActive(true);
        return s;
    }
    // Counts the units present now, not all that were ever sent: one that is removed drops out of
    // the number.
    int Spawned() const { return static_cast<int>(container->transform().ChildCount()); }

    struct Run {
        int index;
        double at;
    };
    UnitData unit;
    engine::SceneObject* container = nullptr;
    MilitaryBase* base = nullptr;
    Lane* lane = nullptr;
    std::vector<Run> runs;
};

}  // namespace

// Energy starts at 50 and regains 0.75 per second of delay, rounded half to even and capped at 50
// before the price is paid. In the overspending case the first action leaves 50 - 2 * 20 = 10;
// three seconds give 2.25, rounded to 2, so the second leaves 10 + 2 - 40 = -28. A negative result
// is kept, not clamped to zero.
TEST(SpawnerSequenceEstimate, TimesAreRunningSumsAndEnergyRegainsAtTheEnemyRate) {
    UnitData price20, price0;
    price20.price = 20;
    struct Case {
        const char* name;
        std::vector<SpawnerAction> actions;
        std::vector<float> times;
        std::vector<float> energy;
        float totalDuration;
        float totalCount;
    };
    // In the last case 20 * 2147483647 does not fit an int, so cost and total count have to be
    // worked out in float.
    const std::vector<Case> cases = {
        {"running sum",
         {Action(&price0, 1, 2), Action(&price0, 2, 3), Action(&price0, 1, 1)},
         {2, 5, 6},
         {50, 50, 50},
         6,
         4},
        {"overspending goes negative",
         {Action(&price20, 2, 3), Action(&price20, 2, 3)},
         {3, 6},
         {10, -28},
         6,
         4},
        {"1.5 rounds to 2", {Action(&price20, 1, 2), Action(&price20, 1, 2)}, {2, 4}, {30, 12}, 4, 2},
        {"4.5 rounds to 4", {Action(&price20, 3, 0), Action(&price0, 1, 6)}, {0, 6}, {-10, -6}, 6, 4},
        {"a huge count does not wrap",
         {Action(&price20, 2147483647, 1)},
         {1},
         {50.f - 20.f * 2147483647.f},
         1,
         2147483647.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnerSequence seq;
        seq.spawnActions = c.actions;
        seq.OnSpawnActionChanged();
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            EXPECT_FLOAT_EQ(seq.spawnActions[i].spawnTime, c.times[i]);
            EXPECT_FLOAT_EQ(seq.spawnActions[i].remainingEnergy, c.energy[i]);
        }
        EXPECT_FLOAT_EQ(seq.totalDuration, c.totalDuration);
        EXPECT_FLOAT_EQ(seq.totalSpawnCount, c.totalCount);
    }
    SpawnerSequence empty;
    // With no actions the call leaves the old total alone instead of setting it to 0.
    empty.totalDuration = 9;
    empty.OnSpawnActionChanged();
    EXPECT_FLOAT_EQ(empty.totalDuration, 9);
}

TEST_F(SpawnerScript, IdleUntilTheBaseMaySpawnThenRunsAtTheActionsTimesAndLoops) {
    MakeSpawner({Action(&unit, 1, 2), Action(&unit, 1, 3), Action(&unit, 1, 1)}, 5.f);
    // Two idle seconds, as long as the first delay: if the clock ran before StartSpawning, the
    // first action would come too early.
    Frames(120);
    EXPECT_TRUE(runs.empty());
    const double started = engine::Time::Now();
    base->StartSpawning();
    Frames(60 * 14);
    ASSERT_GE(runs.size(), 4u);
    // The delays 2, 3 and 1 add up to 2, 5 and 6. The next round then waits the loop delay and the
    // first delay again: 6 + 5 + 2 = 13.
    const std::vector<double> expected = {2, 5, 6, 13};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runs[i].index, static_cast<int>(i % 3));
        EXPECT_NEAR(runs[i].at - started, expected[i], 2.5 / 60);
    }
    EXPECT_EQ(Spawned(), static_cast<int>(runs.size()));
}

TEST_F(SpawnerScript, ActionsDueTogetherRunOnConsecutiveFrames) {
    // With a delay of 0 the second action is due at the same moment as the first, but one frame
    // runs only one action.
    MakeSpawner({Action(&unit, 1, 1), Action(&unit, 1, 0)});
    base->StartSpawning();
    Frames(90);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_NEAR(runs[1].at - runs[0].at, 1.0 / 60, 1e-6);
}

TEST_F(SpawnerScript, BurstsSpawnEvery035SecondsOfGameTime) {
    MakeSpawner({Action(&unit, 3, 1), Action(&unit, 1, 0.1f)});
    base->StartSpawning();
    std::vector<double> spawnTimes;
    int seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // Stamps every unit that appeared in this frame, so two arriving together give two
        // entries.
        for (; seen < Spawned(); ++seen) spawnTimes.push_back(engine::Time::Now());
    }
    ASSERT_EQ(spawnTimes.size(), 4u);
    // The burst goes on while the next action (due 0.1 s after it started) spawns its unit.
    EXPECT_NEAR(spawnTimes[0], runs[0].at, 1e-9);
    // The four units come at about 0, 0.1, 0.35 and 0.70 s, the second being the other action's.
    // Index 3 is therefore the burst's last unit, two gaps of 0.35 s after its first.
    EXPECT_NEAR(spawnTimes[3] - spawnTimes[0], 0.70, 1.5 / 60);
    EXPECT_NEAR(runs[1].at - runs[0].at, 0.1, 1.5 / 60);
}

TEST_F(SpawnerScript, TakingTheBaseStopsTheScriptAndSwitchesTheLaneOff) {
    MakeSpawner({Action(&unit, 1, 0.5f)});
    int laneOff = 0;
    lane->OnDisabled.Add(engine::DelegateKey::Explicit(this), [&](Lane*) { ++laneOff; });
    Frames(1);
    EXPECT_EQ(lane->EnemyBase(), base);
    base->StartSpawning();
    Frames(40);
    ASSERT_EQ(runs.size(), 1u);
    base->TakeDamage(1000);
    EXPECT_EQ(laneOff, 1);
    EXPECT_FALSE(lane->Enabled());
    // Ten seconds is well past the 5 s loop delay plus the 0.5 s action delay, so a script still
    // alive would have run again.
    Frames(600);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(SpawnerScript, AnEmptyScriptWarnsOnceAndSendsNothing) {
    MakeSpawner({});
    base->StartSpawning();
    Frames(60);
    // The whole second of frames must log the message once, not once per frame.
    EXPECT_EQ(CountLogged("Spawner 'Spawner' has no spawn actions: it sends nothing"), 1);
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SpawnerScript, ABurstGoesOnForTheBasesNewSideOnceItIsTaken) {
    MakeSpawner({Action(&unit, 3, 0.5f)});
    base->StartSpawning();
    // 31 frames are about 0.52 s, just past the first unit at 0.5 s and well before the second at
    // about 0.85 s.
    Frames(31);  // the burst has started: one unit out
    ASSERT_EQ(Spawned(), 1);
    base->TakeDamage(1000);  // now the player's base
    // Brings the total to about 1.5 s, past the third unit's time of about 1.2 s.
    Frames(60);
    // The first unit went with the lane switching off; the two still due came out for the player.
    std::vector<UnitOwner> sides;
    for (auto* u : container->GetComponentsInChildren<Pathrift::Unit>()) sides.push_back(u->GetOwner());
    EXPECT_EQ(sides, (std::vector<UnitOwner>{UnitOwner::Ally, UnitOwner::Ally}));
}

TEST_F(SpawnerScript, ASingleUnitLeavesFromTheBasesSpawnPoint) {
    auto* point = engine::CreateObject("Point")->AddComponent<Pathrift::SpawnPoint>();
    point->maxSpawnOffset = 5.f;
    auto* at = engine::CreateObject("At");
    // This is the last point of the lane's spline, at z = 20.
    at->transform().SetPosition({0, 0, 20});
    base->spawnPoint = at;
    auto* s = MakeSpawner({Action(&unit, 1, 0.5f)});
    s->spawnPoint = point;
    base->StartSpawning();
    Frames(40);
    ASSERT_EQ(Spawned(), 1);
    // The random position is drawn but not used: the unit stands at the lane's enemy end.
    auto* spawned = container->GetComponentInChildren<Pathrift::Unit>();
    EXPECT_NEAR(spawned->transform().Position().x, 0.f, 1e-4);
    // Asked directly, the spawner does give a place within the 5 units allowed around its own
    // point.
    auto placement = s->GetSpawnPoint();
    EXPECT_TRUE(placement.canSpawn);
    EXPECT_LE(glm::length(placement.position - point->GetPosition()), 5.f);
}
