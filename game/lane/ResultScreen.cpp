/*
 * Runs the way out of a result screen. A press raises the event, starts the outro, asks for the
 * next level and starts a timed routine; that routine ends in OutroEnded, which hides the screen
 * and opens the start screen.
 */
#include "game/lane/ResultScreen.h"

#include "game/lane/LevelManager.h"
#include "game/ui/UIManager.h"

namespace Pathrift {

void ResultScreen::Display() {
    StageScreen::Display();
    if (auto* button = btnContinue.Get()) button->OnClick.Add(this, &ResultScreen::BtnContinue_OnClick);
}

void ResultScreen::Hide() {
    StageScreen::Hide();
    if (auto* button = btnContinue.Get()) button->OnClick.Remove(this, &ResultScreen::BtnContinue_OnClick);
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait.
engine::Routine ResultScreen::CallAfterDelay(std::function<void()> callback, float delay) {
    co_await engine::WaitSeconds{delay};
    callback();
}

void ResultScreen::BtnContinue_OnClick() {
    OnClickContinue.Raise();
    if (auto* animator = screenAnimator.Get()) animator->PlayOutro();
    if (auto* levels = LevelManager::Instance()) levels->NotifyLoadNextLevel();
    StartRoutine(CallAfterDelay([this] { OutroEnded(); }, kBackToStartSeconds));
}

// Both results return as a win: the start screen does not tell them apart.
void ResultScreen::OutroEnded() {
    Hide();
    if (auto* ui = Skirmora::UIManager::Instance()) ui->DisplayStartScreenAfterLevelEnd(true);
}

}  // namespace Pathrift
