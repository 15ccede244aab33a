// A level played after the campaign before it is the level a player meets in one sitting.
#include <gtest/gtest.h>

#include <string>

#include "app/play/PlayRunner.h"
#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// Each call has its own save directory, so no progress leaks from one run into the next. A
// fromLevel of 0 plays from the start; otherwise the levels before it are played but left out of
// the summary, and levels counts only the reported ones.
app::PlaySummary Play(const std::string& bot, int levels, int fromLevel, unsigned seed) {
    testsupport::TempDir saves;
    auto options = Options(saves.Path(), bot, levels);
    options.seed = seed;
    options.fromLevel = fromLevel;
    app::PlayRunner runner(options);
    return runner.Run();
}

TEST(CampaignStartScenario, TheGreedyPlayersLevelAfterThePrefixIsTheOneOfTheWholeRun) {
    if (auto missing = MissingLevel(3); !missing.empty()) GTEST_SKIP() << missing << " does not exist yet";
    for (unsigned seed : {2u, 7u}) {
        const auto whole = Play("greedy", 3, 0, seed);
        ASSERT_EQ(whole.levels.size(), 3u) << whole.failure;
        // A lost level does not lead on to the next, so the third entry is level 3 only if the
        // first two were won. Without that there is nothing to compare.
        ASSERT_EQ(whole.levels[2].level, 3) << "seed " << seed << ": the greedy player lost on the way";
        const auto from = Play("greedy", 1, 3, seed);
        EXPECT_EQ(from.failure, "");
        ASSERT_EQ(from.levels.size(), 1u) << "only the levels from --from-level are reported";
        const auto& a = whole.levels[2];
        const auto& b = from.levels[0];
        EXPECT_EQ(b.level, 3);
        EXPECT_EQ(b.result, a.result) << "seed " << seed;
        // Exact equality is intended, for the game time too: the same seed must replay the same
        // battle, whether or not the earlier levels are reported.
        EXPECT_EQ(b.gameSeconds, a.gameSeconds) << "seed " << seed;
        EXPECT_EQ(b.unitsDeployed, a.unitsDeployed) << "seed " << seed;
        EXPECT_EQ(b.enemiesKilled, a.enemiesKilled) << "seed " << seed;
        EXPECT_EQ(b.playerBaseHealth, a.playerBaseHealth) << "seed " << seed;
    }
}

TEST(CampaignStartScenario, AnotherBotTakesOverAtTheLevel) {
    if (auto missing = MissingLevel(2); !missing.empty()) GTEST_SKIP() << missing << " does not exist yet";
    const auto idle = Play("idle", 1, 2, 1);
    EXPECT_EQ(idle.failure, "");
    ASSERT_EQ(idle.levels.size(), 1u);
    EXPECT_EQ(idle.levels[0].level, 2);
    // The greedy player won level 1 for it; at level 2 nobody deploys.
    EXPECT_EQ(idle.levels[0].unitsDeployed, 0);
    // With no units deployed the base falls, and the save stays at the level the prefix reached.
    EXPECT_EQ(idle.levels[0].result, "defeat");
    EXPECT_EQ(idle.savedLevel, 2);
}

TEST(CampaignStartScenario, OptionsThatCannotGoWithItAreRefused) {
    struct Case {
        std::string mode;
        int fromLevel;
        std::string record;
        std::string error;
    };
    for (const auto& c : {Case{"lane", -1, "", "--from-level must be at least 1 (got -1)"},
                          Case{"field", 3, "", "--from-level works with --mode lane only"},
                          Case{"lane", 3, "run.jsonl", "--from-level cannot be recorded"}}) {
        app::PlayOptions o;
        o.mode = c.mode;
        o.fromLevel = c.fromLevel;
        o.recordFile = c.record;
        // An accepted case yields an empty string here, which matches none of the expected
        // messages and so fails.
        EXPECT_EQ(app::PlayRunner::CheckOptions(o).value_or(""), c.error);
    }
    // The level alone, with mode and record file left at their defaults, is accepted.
    app::PlayOptions fine;
    fine.fromLevel = 3;
    EXPECT_FALSE(app::PlayRunner::CheckOptions(fine));
}

}  // namespace
