/*
 * Switches the game between its stage screens by hiding every registered one and then displaying
 * the one asked for. Start hooks the start screen's click, turns the health bars off and shows the
 * start screen; the click later brings in the HUD. At the end of a level the field mode is asked
 * first, and the lane result screen is displayed when it has nothing to show. Screens are held
 * through Refs that can become empty, so each is checked before use.
 */
#include "game/ui/UIManager.h"

#include "game/field/FieldLevelManager.h"
#include "game/ui/StageScreen.h"
#include "game/ui/TabsManager.h"

namespace Skirmora {

void UIManager::Start() {
    if (auto* start = _stageScreens.startScreen.Get())
        startClick_ = start->OnClickStart.Add(this, &UIManager::StartScreen_OnClickStart);
    if (engine::SceneObject* folder = healthBarFolder.Get()) folder->SetActive(false);
    DisplayIfSet(_stageScreens.startScreen);
}

const UI::TabScreens& UIManager::ScreensTabs() const {
    // A reference is returned, so the empty record is static and stays valid after the call.
    static const UI::TabScreens none;
    const TabsManager* tabs = TabsManager::Instance();
    return tabs ? tabs->ScreensTabs() : none;
}

void UIManager::OnDestroy() {
    Singleton::OnDestroy();
    // Cut here so that a later start click cannot reach a destroyed manager.
    startClick_.Disconnect();
}

void UIManager::DisplayIfSet(const engine::Ref<StageScreen>& screen) {
    // The check comes before any hiding, so a missing screen leaves the current one up instead of
    // an empty stage.
    if (StageScreen* s = screen.Get()) DisplayStageScreen(*s);
}

void UIManager::DisplayStageScreen(StageScreen& screen) {
    // Hiding runs callbacks that may destroy the screen; the Ref notices this, while the plain
    // reference would dangle.
    engine::Ref<StageScreen> keep(&screen);
    HideAllScreens();
    if (keep) screen.Display();
}

// The list is copied: a screen first activated by Hide's callbacks may join it meanwhile.
void UIManager::HideAllScreens() {
    const auto screens = StageScreen::list;
    for (const auto& entry : screens)
        if (StageScreen* s = entry.Get()) s->Hide();
}

void UIManager::DisplayHealthBar(bool value) {
    if (engine::SceneObject* folder = healthBarFolder.Get()) folder->SetActive(value);
}

void UIManager::DisplayLevelCompleteScreen(int goldReward, int gemReward) {
    if (DisplayFieldLevelEnd(true, goldReward, gemReward)) return;
    DisplayIfSet(_stageScreens.levelCompleted);
}

void UIManager::DisplayLevelFailedScreen(int goldReward) {
    if (DisplayFieldLevelEnd(false, goldReward, 0)) return;
    DisplayIfSet(_stageScreens.levelFailed);
}

// The screens with the reward wheel when the scene has them, else the plain level-end screen.
bool UIManager::DisplayFieldLevelEnd(bool won, int goldReward, int gemReward) {
    auto* field = Leveldesign::FieldLevelManager::Instance();
    if (!field || !field->InFieldMode()) return false;
    // The first match wins: the wheel screen for this result, then the plain one. With neither set
    // the answer is false, and the caller falls back to the lane screen. A win without
    // fieldLevelCompleted but with levelEnd set ends in ShowResult(true, ...).
    if (won && fieldLevelCompleted) {
        DisplayFieldLevelCompleteScreen(goldReward, gemReward);
        return true;
    }
    if (!won && fieldLevelFailed) {
        DisplayFieldLevelFailedScreen(goldReward);
        return true;
    }
    auto* screen = _fieldScreens.levelEnd.Get();
    if (!screen) return false;
    DisplayStageScreen(*screen);
    screen->ShowResult(won, goldReward, gemReward);
    return true;
}

// In the field mode the next field level comes first; its start screen follows once it is in.
void UIManager::DisplayStartScreenAfterLevelEnd(bool /*win*/) {
    auto* field = Leveldesign::FieldLevelManager::Instance();
    if (field && field->InFieldMode()) {
        field->NotifyLoadNextLevel();
        return;
    }
    DisplayIfSet(_stageScreens.startScreen);
}

void UIManager::DisplayFieldLevelCompleteScreen(int goldReward, int gemReward) {
    UI::Screen_LevelCompleted* screen = fieldLevelCompleted.Get();
    if (!screen) return;
    DisplayStageScreen(*screen);
    screen->UpdateRVbutton();
    screen->InitScreen(goldReward, gemReward);
}

void UIManager::DisplayFieldLevelFailedScreen(int goldReward) {
    UI::Screen_LevelFailed* screen = fieldLevelFailed.Get();
    if (!screen) return;
    DisplayStageScreen(*screen);
    screen->UpdateRVbutton();
    screen->InitScreen(goldReward);
}

void UIManager::StartScreen_OnClickStart() {
    DisplayIfSet(_stageScreens.hudScreen);
}

}  // namespace Skirmora
