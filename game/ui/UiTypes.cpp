#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

void RegisterUiTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<StageScreen>("Skirmora.StageScreen");
    r.RegisterComponent<UIManager>("Skirmora.UIManager");
}

void ResetUiStatics() {
    StageScreen::ResetStatics();
}

}  // namespace Skirmora::UI
