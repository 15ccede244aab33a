#include "game/ui/TabScreen.h"

#include "game/ui/StageScreen.h"

namespace Skirmora::UI {

// Not the base Display: the stage tab raises its own callback, then has the start screen shown
// whatever stage screen was up.
void Screen_Stage::Display() {
    OnDisplay.Raise();
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    if (StageScreen* start = manager->ScreensStage().startScreen.Get()) manager->DisplayStageScreen(*start);
}

}  // namespace Skirmora::UI
