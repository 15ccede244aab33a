/*
 * Registers the UI components under the names content uses for them, and forwards the reset of the
 * UI statics to the stage screen.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/ScrollUIButton.h"
#include "game/ui/StageScreen.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabScreen.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButton_Sound.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

void RegisterUiTypes() {
    auto& r = engine::TypeRegistry::Get();
    // StageScreen and Screen_Stage are two separate types, and their content names differ in the
    // prefix as well, so neither string can stand in for the other.
    r.RegisterComponent<StageScreen>("Skirmora.StageScreen");
    r.RegisterComponent<UIManager>("Skirmora.UIManager");
    r.RegisterComponent<TabScreen>("Skirmora.UI.TabScreen");
    r.RegisterComponent<Screen_Stage>("Skirmora.UI.Screen_Stage");
    r.RegisterComponent<UIButton>("Skirmora.UIButton");
    r.RegisterComponent<ScrollUIButton>("Skirmora.ScrollUIButton");
    r.RegisterComponent<TabButton>("Skirmora.TabButton");
    r.RegisterComponent<UIButton_Sound>("Skirmora.UIButton_Sound");
}

void ResetUiStatics() {
    StageScreen::ResetStatics();
}

}  // namespace Skirmora::UI
