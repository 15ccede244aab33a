/*
 * Chooses the face from the saved ticket count and remembers it in isRV_, which holds until the
 * next UpdateRVType even if the count changes in between.
 */
#include "game/ui/RVButton.h"

#include <string>

#include "game/field/SaveManager.h"

namespace Skirmora::UI {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}
}  // namespace

void RVButton::Awake() {
    if (!_uiButtonComp) _uiButtonComp = GetComponent<UIButton>();
}

void RVButton::UpdateRVType() {
    const int tickets = SaveManager::currentSave.currentTickets;
    // A count below zero also gives the video face.
    isRV_ = tickets <= 0;
    SetActive(rvPart, isRV_);
    SetActive(ticketPart, !isRV_);
    if (!isRV_) UpdateTextOnly();
}

void RVButton::UpdateTextOnly() {
    if (auto* text = ticketText.Get())
        text->SetText("x " + std::to_string(SaveManager::currentSave.currentTickets));
}

}  // namespace Skirmora::UI
