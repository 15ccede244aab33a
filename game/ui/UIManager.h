#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopedConnection.h"
#include "game/kit/Singleton.h"
#include "game/lane/PopupUnlock.h"
#include "game/ui/FieldScreens.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/Screen_LevelFailed.h"
#include "game/ui/StageScreens.h"
#include "game/ui/UnitSelector.h"

namespace Skirmora {

class StageScreen;
namespace UI {
struct TabScreens;
}

// Knows the stage screens and shows exactly one of them at a time; switches the folder of the
// floating health bars; hands out the UI camera, the unit selector and the unlock popup.
class UIManager : public TARVENGameKit::Singleton<UIManager> {
public:
    // Parent of the units' floating health bars; the HUD switches it directly too.
    engine::Ref<engine::SceneObject> healthBarFolder;

    const UI::StageScreens& ScreensStage() const { return _stageScreens; }
    // The tabs manager's pages; an empty record while there is no tabs manager.
    const UI::TabScreens& ScreensTabs() const;
    const UI::FieldScreens& FieldScreensStage() const { return _fieldScreens; }
    // The camera that renders the UI canvas; buttons map the pointer into their rectangle with it.
    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    UI::UnitSelector* GetUnitSelector() const { return unitSelector.Get(); }
    Pathrift::PopupUnlock* UnlockPopup() const { return unlockPopup.Get(); }

    // Hides every registered stage screen (this one too), then displays it.
    void DisplayStageScreen(StageScreen& screen);
    void HideAllScreens();
    void DisplayHealthBar(bool value);
    // The rewards are not shown by the lane result screens; they are kept for the callers. In the
    // field mode the field level-end screen is shown instead, with them.
    void DisplayLevelCompleteScreen(int goldReward, int gemReward);
    void DisplayLevelFailedScreen(int goldReward);
    void DisplayStartScreenAfterLevelEnd(bool win = false);
    // The field level-end screens with the reward wheel: shown, their claim button's face set
    // from the tickets, and the rewards handed to them. Nothing happens without the screen.
    void DisplayFieldLevelCompleteScreen(int goldReward, int gemReward);
    void DisplayFieldLevelFailedScreen(int goldReward);

    // The field level-end screens; not among the four stage screens of the lane battle.
    engine::Ref<UI::Screen_LevelCompleted> fieldLevelCompleted;
    engine::Ref<UI::Screen_LevelFailed> fieldLevelFailed;

    static void Describe(engine::Fields<UIManager>& f) {
        f.Add("_uiCamera", &UIManager::_uiCamera)
            .Add("_stageScreens", &UIManager::_stageScreens)
            .Add("_fieldScreens", &UIManager::_fieldScreens)
            .Add("healthBarFolder", &UIManager::healthBarFolder)
            .Add("unitSelector", &UIManager::unitSelector)
            .Add("unlockPopup", &UIManager::unlockPopup)
            .Add("fieldLevelCompleted", &UIManager::fieldLevelCompleted)
            .Add("fieldLevelFailed", &UIManager::fieldLevelFailed);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Handler of the start screen's OnClickStart: swaps in the HUD.
    void StartScreen_OnClickStart();
    // Missing screens (not set, or destroyed) are skipped.
    void DisplayIfSet(const engine::Ref<StageScreen>& screen);
    // Shows the field level-end screen when the field mode is on; false when it is not.
    bool DisplayFieldLevelEnd(bool won, int goldReward, int gemReward);

    engine::Ref<engine::Camera> _uiCamera;
    UI::StageScreens _stageScreens;
    UI::FieldScreens _fieldScreens;
    engine::Ref<UI::UnitSelector> unitSelector;
    engine::Ref<Pathrift::PopupUnlock> unlockPopup;
    engine::ScopedConnection startClick_;
};

}  // namespace Skirmora
