#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace app {

struct BotLevelStats;

// What one bot should achieve on one level. A negative value (the default) sets no target.
struct BotTargets {
    double winRateMin = -1;
    double winRateMax = -1;
    double baseHealthMin = -1;  // median base health left
    double baseHealthMax = -1;
    double secondsMax = -1;  // 90th percentile of the game length

    // One line per target the figures miss ("win rate 0.60 above 0.50").
    std::vector<std::string> Misses(const BotLevelStats& stats) const;

    static void Describe(engine::Fields<BotTargets>& f) {
        f.Add("winRateMin", &BotTargets::winRateMin)
            .Add("winRateMax", &BotTargets::winRateMax)
            .Add("baseHealthMin", &BotTargets::baseHealthMin)
            .Add("baseHealthMax", &BotTargets::baseHealthMax)
            .Add("secondsMax", &BotTargets::secondsMax);
    }
};

// The design targets of one game mode's levels: `levels` maps a level number to the targets of
// each bot ({"3": {"random": {"winRateMax": 0.5}}}).
class BalanceTargets : public engine::Asset {
public:
    static constexpr const char* kTypeName = "BalanceTargets";

    std::string mode;
    std::map<int, std::map<std::string, BotTargets>> levels;

    // The targets of `bot` on `level`, or null.
    const BotTargets* For(int level, const std::string& bot) const;
    void OnLoaded(engine::ReadContext& ctx) override;

    // Registers the asset type (once); the balance command and the content tool call it.
    static void Register();

    static void Describe(engine::Fields<BalanceTargets>& f) {
        f.Add("mode", &BalanceTargets::mode).Add("levels", &BalanceTargets::levels);
    }
};

}  // namespace app
