#pragma once
#include <string>
#include <vector>

#include "engine/core/HostSystem.h"

namespace Pathrift {

class LevelObjectives;
class UnitData;

// Calls from the lane battle into the screens, the haptics and the tutorial, which live in
// other modules. Each function is the one place its call is made from; wiring a module in is a
// one-line change of its body here (LaneSeams.cpp). Every call is also recorded on the host, so
// tests and the runner can see what the battle asked for. Each goes to its module's manager when
// there is one (UIManager, HapticManager, TutorialManager) and is otherwise only recorded.
namespace LaneSeams {

// UIManager::DisplayHealthBar(show)
void DisplayHealthBar(bool show);
// UIManager: the level-complete screen with its rewards.
void ShowLevelComplete(int goldReward, int gemReward);
// UIManager: the level-failed screen with its reward.
void ShowLevelFailed(int goldReward);
// HapticManager::PlaySimpleHaptic()
void PlaySimpleHaptic();
// HapticManager::PlayFailHaptic()
void PlayFailHaptic();
// Start screen: the unit the unlock popup announces next time it shows.
void NotifyUnlockedUnit(const UnitData& unit);
// TutorialManager::StartTutorial(level); the tutorial starts the level when it ends. Without a
// tutorial manager the level starts at once.
void StartTutorial(LevelObjectives& level);

}  // namespace LaneSeams

// What the seams were asked, in order ("ShowLevelComplete 0 1", "PlayFailHaptic", …). At most
// kMaxCalls are kept (the older half goes when it is full), so a long run does not grow it.
class LaneSeamLog : public engine::HostSystem {
public:
    static constexpr std::size_t kMaxCalls = 4096;
    std::vector<std::string> calls;
};

}  // namespace Pathrift
