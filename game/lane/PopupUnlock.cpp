/*
 * Fills and opens the popup, then polls for the press that closes it. Show enables the component
 * so that Update runs, and Hide disables it again once enterTime lies far enough back. The object
 * itself stays active until the outro has ended.
 */
#include "game/lane/PopupUnlock.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

namespace {
// Fills the first slots with the units' icons and shows them; further slots stay as they are.
void FillSlots(const std::vector<engine::Ref<engine::Image>>& slots,
               const std::vector<const UnitData*>& units) {
    // Stops at the shorter list: five units on three slots show the first three.
    for (std::size_t i = 0; i < units.size() && i < slots.size(); ++i) {
        engine::Image* slot = slots[i].Get();
        if (!slot) continue;
        if (engine::Transform* parent = slot->transform().Parent()) parent->sceneObject().SetActive(true);
        if (units[i]) slot->SetSprite(units[i]->icon);
    }
}
}  // namespace

void PopupUnlock::Show(const UnitData& unlockedUnit) {
    SetEnabled(true);
    enterTime = static_cast<float>(engine::Time::Now());
    // An outro still running from the last close would hide the popup again.
    if (auto* animator = popupAnimator.Get();
        animator && animator->Playing() == engine::ScreenAnimation::Outro)
        animator->Stop();
    sceneObject().SetActive(true);
    if (auto* text = unitName.Get()) text->SetText(unlockedUnit.unitName + " Unlocked!");
    if (auto* image = unitImage.Get()) image->SetSprite(unlockedUnit.icon);
    FillSlots(strongAgainst, unlockedUnit.strongAgainst);
    FillSlots(weakAgainst, unlockedUnit.weakAgainst);
}

void PopupUnlock::Update() {
    if (engine::Input::GetMouseButtonDown(0)) Hide();
}

void PopupUnlock::Hide() {
    // Opened at 10 s with a delay of 2, a press at exactly 12 s is still ignored.
    if (static_cast<float>(engine::Time::Now()) - enterTime <= delayBeforeExit) return;
    // Stops Update, so more presses during the outro cannot start it again.
    SetEnabled(false);
    // The callback holds a Ref instead of this, since the object may be gone when the outro ends.
    engine::Ref<engine::SceneObject> self(&sceneObject());
    auto hide = [self] {
        if (auto* o = self.Get()) o->SetActive(false);
    };
    if (auto* animator = popupAnimator.Get())
        animator->PlayOutro(hide);
    else
        hide();
}

}  // namespace Pathrift
