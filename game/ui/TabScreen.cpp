#include "game/ui/TabScreen.h"

#include "game/field/FieldLevelManager.h"
#include "game/ui/StageScreen.h"

namespace Skirmora::UI {

// Not the base Display: the stage tab raises its own callback, then has the start screen shown
// whatever stage screen was up.
void Screen_Stage::Display() {
    OnDisplay.Raise();
    // Coming back from the field mode: it unloads its level and shows the start screen itself.
    if (auto* field = Leveldesign::FieldLevelManager::Instance(); field && field->InFieldMode()) {
        field->LeaveFieldMode();
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    if (StageScreen* start = manager->ScreensStage().startScreen.Get()) manager->DisplayStageScreen(*start);
}

}  // namespace Skirmora::UI
