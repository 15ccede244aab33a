#include "game/ui/Screen_Field.h"

#include "game/ui/UIManager.h"

namespace Skirmora::UI {

void Screen_Field::Display() {
    TabScreen::Display();
    UIManager* manager = UIManager::Instance();
    if (StageScreen* start = fieldStartScreen.Get(); manager && start) manager->DisplayStageScreen(*start);
}

}  // namespace Skirmora::UI
