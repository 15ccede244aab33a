#include "game/ui/Screen_Field.h"

#include "game/field/FieldLevelManager.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

// With the field level manager the page enters the field mode, which loads the field record's
// level and then shows the field start screen.
void Screen_Field::Display() {
    TabScreen::Display();
    if (auto* field = Leveldesign::FieldLevelManager::Instance()) {
        field->EnterFieldMode();
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (StageScreen* start = fieldStartScreen.Get(); manager && start) manager->DisplayStageScreen(*start);
}

}  // namespace Skirmora::UI
