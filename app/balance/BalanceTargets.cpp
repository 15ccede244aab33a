/*
 * Holds the targets a designer sets for the levels of one mode and puts them to use at two
 * moments. On loading, OnLoaded reports entries that contradict themselves or the mode. Later, For
 * looks up the entry of a level and bot, and its Misses compares that entry with the figures
 * BalanceStats worked out.
 */
#include "app/balance/BalanceTargets.h"

#include <fmt/format.h>

#include "app/balance/BalanceStats.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace app {

namespace {

// These names match the ones Bot::Make accepts; a bot added there needs adding here, or its
// targets are reported as unknown.
bool KnownBot(const std::string& bot) {
    return bot == "greedy" || bot == "random" || bot == "idle";
}

}  // namespace

std::vector<std::string> BotTargets::Misses(const BotLevelStats& s) const {
    std::vector<std::string> misses;
    // Without a played run the figures are still their zero defaults and would read as misses.
    if (s.runs == 0) return misses;
    // Limits are inclusive, and a negative one is skipped: a rate of exactly 0.50 meets both a
    // minimum and a maximum of 0.50.
    if (winRateMin >= 0 && s.winRate < winRateMin)
        misses.push_back(fmt::format("win rate {:.2f} below {:.2f}", s.winRate, winRateMin));
    if (winRateMax >= 0 && s.winRate > winRateMax)
        misses.push_back(fmt::format("win rate {:.2f} above {:.2f}", s.winRate, winRateMax));
    if (baseHealthMin >= 0 && s.medianBaseHealth < baseHealthMin)
        misses.push_back(fmt::format("base health {:g} below {:g}", s.medianBaseHealth, baseHealthMin));
    if (baseHealthMax >= 0 && s.medianBaseHealth > baseHealthMax)
        misses.push_back(fmt::format("base health {:g} above {:g}", s.medianBaseHealth, baseHealthMax));
    if (secondsMax >= 0 && s.p90Seconds > secondsMax)
        misses.push_back(fmt::format("p90 length {:.0f} s above {:g} s", s.p90Seconds, secondsMax));
    return misses;
}

// The pointer leads into `levels`, so it holds only while that entry stays in the map.
const BotTargets* BalanceTargets::For(int level, const std::string& bot) const {
    auto l = levels.find(level);
    if (l == levels.end()) return nullptr;
    auto b = l->second.find(bot);
    return b == l->second.end() ? nullptr : &b->second;
}

void BalanceTargets::OnLoaded(engine::ReadContext& ctx) {
    if (mode != "lane" && mode != "field") {
        engine::ReadContext::Scope s(ctx, "mode");
        ctx.Error(fmt::format("expected \"lane\" or \"field\" (got '{}')", mode));
    }
    engine::ReadContext::Scope s(ctx, "levels");
    for (const auto& [level, bots] : levels) {
        engine::ReadContext::Scope l(ctx, std::to_string(level));
        if (level < 1) ctx.Error(fmt::format("level numbers start at 1 (got {})", level));
        for (const auto& [bot, t] : bots) {
            engine::ReadContext::Scope b(ctx, bot);
            if (!KnownBot(bot)) ctx.Error(fmt::format("unknown bot '{}' (greedy, random or idle)", bot));
            // Only the upper end is checked, since a negative rate means no target; a percentage
            // such as 50 is caught here.
            for (double rate : {t.winRateMin, t.winRateMax})
                if (rate > 1) ctx.Error(fmt::format("a win rate is at most 1 (got {:g})", rate));
            // Compared only when both are set: an unset maximum of -1 would otherwise lie below
            // any minimum.
            if (t.winRateMin >= 0 && t.winRateMax >= 0 && t.winRateMin > t.winRateMax)
                ctx.Error(
                    fmt::format("winRateMin {:g} is above winRateMax {:g}", t.winRateMin, t.winRateMax));
            if (mode == "field" && (t.baseHealthMin >= 0 || t.baseHealthMax >= 0))
                ctx.Error("the field mode has no player base: baseHealthMin and baseHealthMax do not apply");
            if (t.baseHealthMin >= 0 && t.baseHealthMax >= 0 && t.baseHealthMin > t.baseHealthMax)
                ctx.Error(fmt::format("baseHealthMin {:g} is above baseHealthMax {:g}", t.baseHealthMin,
                                      t.baseHealthMax));
        }
    }
}

void BalanceTargets::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry::Get().RegisterAsset<BalanceTargets>(kTypeName);
}

}  // namespace app
