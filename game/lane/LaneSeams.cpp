#include "game/lane/LaneSeams.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "game/kit/HapticManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift::LaneSeams {

namespace {
void Record(std::string call) {
    auto* host = engine::Host::TryCurrent();
    if (!host) return;
    auto& calls = host->System<LaneSeamLog>().calls;
    if (calls.size() >= LaneSeamLog::kMaxCalls)
        calls.erase(calls.begin(), calls.begin() + LaneSeamLog::kMaxCalls / 2);
    calls.push_back(std::move(call));
}
}  // namespace

void DisplayHealthBar(bool show) {
    Record(fmt::format("DisplayHealthBar {}", show));
}

void ShowLevelComplete(int goldReward, int gemReward) {
    Record(fmt::format("ShowLevelComplete {} {}", goldReward, gemReward));
}

void ShowLevelFailed(int goldReward) {
    Record(fmt::format("ShowLevelFailed {}", goldReward));
}

void PlaySimpleHaptic() {
    Record("PlaySimpleHaptic");
    if (auto* haptics = Skirmora::HapticManager::Instance()) haptics->PlaySimpleHaptic();
}

void PlayFailHaptic() {
    Record("PlayFailHaptic");
    if (auto* haptics = Skirmora::HapticManager::Instance()) haptics->PlayFailHaptic();
}

void NotifyUnlockedUnit(const UnitData& unit) {
    Record("NotifyUnlockedUnit " + unit.unitName);
}

void StartTutorial(LevelObjectives& level) {
    Record("StartTutorial");
    level.StartLevel();
}

}  // namespace Pathrift::LaneSeams
