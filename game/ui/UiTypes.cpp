#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/ScrollUIButton.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButton_Sound.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

void RegisterUiTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<StageScreen>("Skirmora.StageScreen");
    r.RegisterComponent<UIManager>("Skirmora.UIManager");
    r.RegisterComponent<UIButton>("Skirmora.UIButton");
    r.RegisterComponent<ScrollUIButton>("Skirmora.ScrollUIButton");
    r.RegisterComponent<UIButton_Sound>("Skirmora.UIButton_Sound");
}

void ResetUiStatics() {
    StageScreen::ResetStatics();
}

}  // namespace Skirmora::UI
