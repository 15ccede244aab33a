#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/kit/Singleton.h"
#include "game/ui/StageScreens.h"

namespace Skirmora {

class StageScreen;

// Knows the stage screens and shows exactly one of them at a time; switches the folder of the
// floating health bars.
class UIManager : public TARVENGameKit::Singleton<UIManager> {
public:
    // Parent of the units' floating health bars; the HUD switches it directly too.
    engine::Ref<engine::SceneObject> healthBarFolder;

    const UI::StageScreens& ScreensStage() const { return _stageScreens; }
    // The camera that renders the UI canvas; buttons map the pointer into their rectangle with it.
    engine::Camera* UICamera() const { return _uiCamera.Get(); }

    // Hides every registered stage screen (this one too), then displays it.
    void DisplayStageScreen(StageScreen& screen);
    void HideAllScreens();
    void DisplayHealthBar(bool value);
    // The rewards are not shown by the lane result screens; they are kept for the callers.
    void DisplayLevelCompleteScreen(int goldReward, int gemReward);
    void DisplayLevelFailedScreen(int goldReward);
    void DisplayStartScreenAfterLevelEnd(bool win = false);

    // Handler of the start screen's OnClickStart: swaps in the HUD.
    void StartScreen_OnClickStart();

    static void Describe(engine::Fields<UIManager>& f) {
        f.Add("_uiCamera", &UIManager::_uiCamera)
            .Add("_stageScreens", &UIManager::_stageScreens)
            .Add("healthBarFolder", &UIManager::healthBarFolder);
    }

protected:
    void Start() override;

private:
    // Missing screens (not set, or destroyed) are skipped.
    void DisplayIfSet(const engine::Ref<StageScreen>& screen);

    engine::Ref<engine::Camera> _uiCamera;
    UI::StageScreens _stageScreens;
};

}  // namespace Skirmora
