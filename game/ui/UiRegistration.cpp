/*
 * Makes the UI components known to the engine's type registry by name, and resets the static state
 * that some UI classes keep outside their instances. The two functions are independent: one fills
 * the registry, the other calls the ResetStatics of each class listed in it. A new component needs
 * its header and a line in the first, and a line in the second if it has statics to reset.
 */
#include "game/ui/UiRegistration.h"
#include "game/ui/FieldModeButton.h"
#include "game/ui/FieldUnitCard.h"
#include "game/ui/Screen_FieldHUD.h"
#include "game/ui/Screen_FieldLevelEnd.h"
#include "game/ui/Screen_FieldStart.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/CloseOnContextLoss.h"
#include "game/ui/CustomScrollRect.h"
#include "game/ui/CutoutEffect.h"
#include "game/ui/CutoutMaskUI.h"
#include "game/ui/GameSettings.h"
#include "game/ui/InputEventSequence.h"
#include "game/ui/RVButton.h"
#include "game/ui/SafeAreaBannerHelper.h"
#include "game/ui/ScaleToScreenSize.h"
#include "game/ui/Screen_Cards.h"
#include "game/ui/Screen_Field.h"
#include "game/ui/Screen_HUD.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/Screen_LevelFailed.h"
#include "game/ui/Screen_Start.h"
#include "game/ui/ScrollUIButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SpinWheel.h"
#include "game/ui/StageScreen.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabScreen.h"
#include "game/ui/TabsManager.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButton_Sound.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISmoothInt.h"
#include "game/ui/UnitCard.h"
#include "game/ui/UnitSelector.h"
#include "game/ui/UnitSelectorToggle.h"

namespace Skirmora::UI {

// Each string is a key of its own, written as the namespace and class joined by dots. Renaming a
// class does not change it, and changing the string breaks whatever still looks the type up by the
// old one.
void RegisterUiTypes() {
    // Bound by reference, so the entries go into the shared registry and not into a copy.
    auto& r = engine::TypeRegistry::Get();
    // Unqualified names are looked up in Skirmora::UI first and then in Skirmora, which is why
    // types of both namespaces stand here without a prefix while their strings differ.
    r.RegisterComponent<StageScreen>("Skirmora.StageScreen");
    r.RegisterComponent<UIManager>("Skirmora.UIManager");
    r.RegisterComponent<FieldModeButton>("Skirmora.UI.FieldModeButton");
    r.RegisterComponent<FieldUnitCard>("Skirmora.UI.FieldUnitCard");
    r.RegisterComponent<Screen_FieldStart>("Skirmora.UI.Screen_FieldStart");
    r.RegisterComponent<Screen_FieldHUD>("Skirmora.UI.Screen_FieldHUD");
    r.RegisterComponent<Screen_FieldLevelEnd>("Skirmora.UI.Screen_FieldLevelEnd");
    r.RegisterComponent<TabScreen>("Skirmora.UI.TabScreen");
    // A different type from StageScreen above, despite the similar name; the two keys must not be
    // swapped.
    r.RegisterComponent<Screen_Stage>("Skirmora.UI.Screen_Stage");
    r.RegisterComponent<UIButton>("Skirmora.UIButton");
    r.RegisterComponent<ScrollUIButton>("Skirmora.ScrollUIButton");
    r.RegisterComponent<TabButton>("Skirmora.TabButton");
    r.RegisterComponent<UIButton_Sound>("Skirmora.UIButton_Sound");
    r.RegisterComponent<Screen_Start>("Skirmora.UI.Screen_Start");
    r.RegisterComponent<Screen_HUD>("Skirmora.UI.Screen_HUD");
    r.RegisterComponent<UnitSelector>("Skirmora.UI.UnitSelector");
    r.RegisterComponent<UnitSelectorToggle>("Skirmora.UI.UnitSelectorToggle");
    r.RegisterComponent<TabsManager>("Skirmora.TabsManager");
    r.RegisterComponent<SpinWheel>("Skirmora.UI.SpinWheel");
    r.RegisterComponent<RVButton>("Skirmora.UI.RVButton");
    r.RegisterComponent<GameSettings>("Skirmora.GameSettings");
    r.RegisterComponent<SettingsPanel>("Skirmora.UI.SettingsPanel");
    r.RegisterComponent<Screen_LevelCompleted>("Skirmora.UI.Screen_LevelCompleted");
    r.RegisterComponent<Screen_LevelFailed>("Skirmora.UI.Screen_LevelFailed");
    r.RegisterComponent<Screen_Field>("Skirmora.UI.Screen_Field");
    r.RegisterComponent<Screen_Cards>("Skirmora.UI.Screen_Cards");
    r.RegisterComponent<UnitCard>("Skirmora.UI.UnitCard");
    // Its Describe lists just the target value, so the prefix is set from code through SetPrefix.
    r.RegisterComponent<UISmoothInt>("Skirmora.UISmoothInt");
    r.RegisterComponent<CutoutEffect>("Skirmora.CutoutEffect");
    r.RegisterComponent<CutoutMaskUI>("Skirmora.CutoutMaskUI");
    r.RegisterComponent<CloseOnContextLoss>("Skirmora.CloseOnContextLoss");
    r.RegisterComponent<SafeAreaBannerHelper>("Skirmora.SafeAreaBannerHelper");
    // The leading colons pick the class from the global namespace, so its key has no prefix.
    r.RegisterComponent<::CanvasHelper>("CanvasHelper");
    r.RegisterComponent<Quorvel::ScaleToScreenSize>("Quorvel.ScaleToScreenSize");
    r.RegisterComponent<Quorvel::CustomScrollRect>("Quorvel.CustomScrollRect");
    r.RegisterComponent<ChangeThisPlease::InputEventSequence>("ChangeThisPlease.InputEventSequence");
}

// Statics outlive the objects of a scene, so without a reset their contents, such as the entries
// of StageScreen::list, could carry over into the next run.
void ResetUiStatics() {
    StageScreen::ResetStatics();
    SafeAreaBannerHelper::ResetStatics();
    ::CanvasHelper::ResetStatics();
    TabsManager::ResetStatics();
    GameSettings::ResetStatics();
}

}  // namespace Skirmora::UI
