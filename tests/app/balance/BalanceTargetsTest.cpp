/*
 * Covers balance targets from two sides: judging a bot's statistics against its bounds, and
 * loading those bounds from a content file. The judging tests fill the structures by hand. The
 * loading tests write JSON to a temporary folder, load it through a real host's asset database,
 * and look at the resulting object or at the error texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/balance/BalanceTargets.h"
#include "app/balance/BalanceTypes.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "game/GameRegistration.h"
#include "support/TempDir.h"

namespace {

using app::BotTargets;

app::BotLevelStats Stats(double winRate, double base, double p90) {
    app::BotLevelStats s;
    // Any count above zero will do here: statistics without runs are not judged, and the bounds
    // would go unchecked.
    s.runs = 10;
    s.winRate = winRate;
    s.medianBaseHealth = base;
    s.p90Seconds = p90;
    return s;
}

TEST(BalanceTargets, EachTargetIsMissedOnlyPastItsBound) {
    // Bounds not assigned here keep their unset default and take no part in the judgement.
    BotTargets t;
    t.winRateMin = 0.9;
    t.baseHealthMax = 80;
    t.secondsMax = 240;
    struct Case {
        app::BotLevelStats stats;
        std::vector<std::string> misses;
    };
    // The bounds are inclusive: 0.90, 80 and 240 all pass, while 0.80, 81 and 241 miss. Several
    // misses come back in a fixed order of win rate, base health and length, which the vector
    // comparison depends on.
    for (const auto& c : std::vector<Case>{
             {Stats(0.9, 80, 240), {}},
             {Stats(0.8, 80, 240), {"win rate 0.80 below 0.90"}},
             {Stats(1.0, 81, 240), {"base health 81 above 80"}},
             {Stats(1.0, 0, 241), {"p90 length 241 s above 240 s"}},
             {Stats(0.5, 100, 300),
              {"win rate 0.50 below 0.90", "base health 100 above 80", "p90 length 300 s above 240 s"}}})
        EXPECT_EQ(t.Misses(c.stats), c.misses) << c.stats.winRate << " " << c.stats.medianBaseHealth;

    // The opposite bounds, a highest win rate and a lowest base health, for a bot that is expected
    // to do badly.
    BotTargets random;
    random.winRateMax = 0.5;
    random.baseHealthMin = 10;
    EXPECT_EQ(random.Misses(Stats(0.6, 5, 0)),
              (std::vector<std::string>{"win rate 0.60 above 0.50", "base health 5 below 10"}));
    EXPECT_TRUE(BotTargets{}.Misses(Stats(0, 0, 1e6)).empty());  // nothing set, nothing missed
    // The targets in t ask for a win rate of 0.9, so a rate of 0 would be a miss if the missing
    // runs did not end the judgement first.
    EXPECT_TRUE(t.Misses(app::BotLevelStats{}).empty());         // no runs: judged elsewhere
}

class BalanceTargetsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before the host exists and before a file is loaded, so that the
        // \"type\" field in the JSON can be resolved.
        game::RegisterGameTypes();
        app::BalanceTargets::Register();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{dir_.Path(), dir_.Path(), 0});
    }
    // Each text in a file of its own: the asset database keeps what it loaded once.
    std::vector<std::string> Errors(const std::string& text) {
        const std::string name = "balance/targets" + std::to_string(files_++);
        dir_.Write(name + ".json", text);
        std::vector<engine::ContentError> errors;
        // The cast gives null when nothing was loaded or the asset is of another type, so loaded_
        // always reflects the latest call.
        loaded_ = dynamic_cast<const app::BalanceTargets*>(host_->Assets().LoadFile(name, errors));
        std::vector<std::string> out;
        for (const auto& e : errors) out.push_back(e.Text());
        return out;
    }
    // Declared before host_, so the folder outlives the host that reads from it: members are
    // destroyed in reverse order.
    testsupport::TempDir dir_;
    std::unique_ptr<engine::Host> host_;
    // Not owned here; the tests use it only while host_ is alive.
    const app::BalanceTargets* loaded_ = nullptr;
    int files_ = 0;
};

TEST_F(BalanceTargetsFile, ReadsTheTargetsOfEachLevelAndBot) {
    ASSERT_TRUE(Errors(R"({"type": "BalanceTargets", "mode": "lane", "levels": {
        "3": {"random": {"winRateMax": 0.5}, "greedy": {"winRateMin": 0.9, "baseHealthMax": 80}}}})")
                    .empty());
    ASSERT_NE(loaded_, nullptr);
    ASSERT_NE(loaded_->For(3, "greedy"), nullptr);
    EXPECT_DOUBLE_EQ(loaded_->For(3, "greedy")->winRateMin, 0.9);
    EXPECT_DOUBLE_EQ(loaded_->For(3, "greedy")->baseHealthMax, 80);
    // A negative number stands for a bound that was not given, which keeps 0 usable as a real
    // bound.
    EXPECT_LT(loaded_->For(3, "greedy")->winRateMax, 0);  // unset
    EXPECT_DOUBLE_EQ(loaded_->For(3, "random")->winRateMax, 0.5);
    // A bot or level without an entry gives null, so callers must check before reading a bound.
    EXPECT_EQ(loaded_->For(3, "idle"), nullptr);
    EXPECT_EQ(loaded_->For(4, "greedy"), nullptr);
}

TEST_F(BalanceTargetsFile, BadTargetsAreErrorsAtTheirPlace) {
    struct Case {
        std::string levels, error;
    };
    for (const auto& c : std::vector<Case>{
             {R"({"2": {"clever": {"winRateMax": 0.5}}})", "/levels/2/clever: unknown bot 'clever'"},
             {R"({"2": {"greedy": {"winRateMin": 0.9, "winRateMax": 0.5}}})",
              "winRateMin 0.9 is above winRateMax 0.5"},
             {R"({"2": {"greedy": {"winRateMin": 1.5}}})", "a win rate is at most 1 (got 1.5)"},
             {R"({"0": {"greedy": {"winRateMin": 0.5}}})", "/levels/0: level numbers start at 1"},
             {R"({"2": {"greedy": {"winRate": 0.5}}})", "unknown field 'winRate'"}}) {
        auto errors = Errors(R"({"type": "BalanceTargets", "mode": "lane", "levels": )" + c.levels + "}");
        // Exactly one error per mistake: a bad entry must not set off further complaints.
        ASSERT_EQ(errors.size(), 1u) << c.levels;
        EXPECT_NE(errors[0].find("balance/targets"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    auto errors = Errors(R"({"type": "BalanceTargets", "mode": "arena", "levels": {}})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expected \"lane\" or \"field\""), std::string::npos) << errors[0];
    // The field has no player base to keep.
    errors = Errors(
        R"({"type": "BalanceTargets", "mode": "field", "levels": {"2": {"greedy": {"baseHealthMax": 80}}}})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/levels/2/greedy: the field mode has no player base"), std::string::npos)
        << errors[0];
}

}  // namespace
