/*
 * Switches a screen's object, then raises the event, and updates isDisplayed_ last, so handlers
 * still read the previous state.
 */
#include "game/ui/StageScreen.h"

#include "engine/core/SceneObject.h"

namespace Skirmora {

void StageScreen::Awake() {
    list.push_back(this);
}

void StageScreen::Display() {
    sceneObject().SetActive(true);
    OnDisplay.Raise();
    isDisplayed_ = true;
}

void StageScreen::Hide() {
    sceneObject().SetActive(false);
    OnHide.Raise();
    isDisplayed_ = false;
}

}  // namespace Skirmora
