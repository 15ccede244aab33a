/*
 * Forwards the battle's requests to the screens, the haptics and the tutorial, and keeps a text
 * log of them on the host. Each function records first and then looks up its manager, so a request
 * is logged even when there is no manager to carry it out.
 */
#include "game/lane/LaneSeams.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "game/kit/HapticManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift::LaneSeams {

namespace {
// Does nothing without a current host, as the log lives there.
void Record(std::string call) {
    auto* host = engine::Host::TryCurrent();
    if (!host) return;
    auto& calls = host->System<LaneSeamLog>().calls;
    // Trimming half at once avoids shifting the whole vector on every call once it is full. At
    // 4096 entries the oldest 2048 go, and the new one makes 2049.
    if (calls.size() >= LaneSeamLog::kMaxCalls)
        calls.erase(calls.begin(), calls.begin() + LaneSeamLog::kMaxCalls / 2);
    calls.push_back(std::move(call));
}
}  // namespace

void DisplayHealthBar(bool show) {
    // The flag is logged as a word, for example "DisplayHealthBar true".
    Record(fmt::format("DisplayHealthBar {}", show));
    if (auto* ui = Skirmora::UIManager::Instance()) ui->DisplayHealthBar(show);
}

void ShowLevelComplete(int goldReward, int gemReward) {
    Record(fmt::format("ShowLevelComplete {} {}", goldReward, gemReward));
    if (auto* ui = Skirmora::UIManager::Instance()) ui->DisplayLevelCompleteScreen(goldReward, gemReward);
}

void ShowLevelFailed(int goldReward) {
    Record(fmt::format("ShowLevelFailed {}", goldReward));
    if (auto* ui = Skirmora::UIManager::Instance()) ui->DisplayLevelFailedScreen(goldReward);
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
    auto* ui = Skirmora::UIManager::Instance();
    // Either the UI manager or its start screen may be absent; both cases end as a null pointer
    // and skip the call.
    if (auto* start = ui ? ui->ScreensStage().startScreen.Get() : nullptr) start->NotifyUnlockedUnit(unit);
}

// Without a tutorial manager nothing would ever start the level.
void StartTutorial(LevelObjectives& level) {
    Record("StartTutorial");
    if (auto* tutorials = TutorialManager::Instance())
        tutorials->StartTutorial(level);
    else
        level.StartLevel();
}

}  // namespace Pathrift::LaneSeams
