/*
 * Drives a tab's lock state and its selected look, and passes accepted clicks on to the tabs
 * manager. The manager deselects the old tab and calls Select here, which calls back into
 * SetSelectedButton to store the button and move the selector. Size tweens and arrows follow from
 * Select and Deselect, while the saved level decides between Lock and Unlock.
 */
#include "game/ui/TabButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/field/SaveManager.h"
#include "game/ui/TabsManager.h"
#include "game/ui/UIUtils.h"

namespace Skirmora {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
template <class C>
void SetObjectActive(const engine::Ref<C>& c, bool active) {
    if (c) c->sceneObject().SetActive(active);
}
}  // namespace

void TabButton::Start() {
    UIButton::Start();
    startArrowScale = 2.5f;
    UpdateLockedState();
}

void TabButton::OnPointerDown(engine::PointerEventData& eventData) {
    // The lock is tested apart from the enabled flag, so an outside Enable(true) or Toggle does
    // not make a locked tab clickable.
    if (isLocked_) return;
    UIButton::OnPointerDown(eventData);
}

void TabButton::AcceptButtonUp(engine::PointerEventData& eventData) {
    if (isLocked_) return;
    UIButton::AcceptButtonUp(eventData);
    // The base call has already raised OnClick, so the page switch starts while the manager still
    // holds the previously selected tab.
    if (TabsManager* tabs = TabsManager::Instance()) tabs->TabButton_NotifyClick(*this);
}

void TabButton::Lock() {
    isLocked_ = true;
    SetActive(lockedObject, true);
    SetActive(unlockedObject, false);
    Enable(false);
}

void TabButton::Unlock() {
    isLocked_ = false;
    SetActive(lockedObject, false);
    SetActive(unlockedObject, true);
    Enable(true);
}

void TabButton::UpdateLockedState() {
    // With unlockedLevel 15, a saved level of 14 locks the tab and 15 unlocks it.
    if (SaveManager::currentSave.currentLevel < unlockedLevel)
        Lock();
    else
        Unlock();
}

void TabButton::TweenSizes(float flexibleWidth, float imgSide) {
    widthTween.Kill();
    widthTween = {};
    if (engine::LayoutElement* layout = layoutElement.Get()) {
        // The present flexible height is also the end value, so only the width changes.
        glm::vec2 end{flexibleWidth, layout->FlexibleHeight()};
        widthTween = engine::Tweens::To([layout] { return layout->FlexibleSize(); },
                                        [layout](const glm::vec2& v) { layout->SetFlexibleSize(v); }, end,
                                        SELECT_DURATION);
        widthTween.SetTarget(*layout).SetEase(engine::Ease::OutCubic).SetUpdate(true);
    }
    imgTween.Kill();
    imgTween = {};
    if (engine::RectTransform* icon = img.Get()) {
        imgTween = engine::Tweens::SizeDelta(*icon, glm::vec2(imgSide), SELECT_DURATION);
        imgTween.SetEase(engine::Ease::OutCubic).SetUpdate(true);
    }
}

// Does not deselect the previous tab; the caller must do that first, while the manager still
// refers to it.
void TabButton::Select() {
    SetObjectActive(text, true);
    TweenSizes(maxFlexibleWidth, minMaxImgSize.y);
    if (TabsManager* tabs = TabsManager::Instance()) tabs->SetSelectedButton(*this);
    // Index 0 shows only arrow2, index 1 both arrows, and index 2 only arrow1.
    ShowArrow(arrow1, index != 0);
    ShowArrow(arrow2, index != 2);
}

void TabButton::Deselect() {
    SetObjectActive(text, false);
    TweenSizes(0.f, minMaxImgSize.x);
    ShowArrow(arrow1, false);
    ShowArrow(arrow2, false);
}

// A shown arrow pops in: activated at scale 0, it grows past its size and settles, on real time.
void TabButton::ShowArrow(const engine::Ref<engine::RectTransform>& arrow, bool show) {
    engine::RectTransform* a = arrow.Get();
    if (!a) return;
    // Killed for hiding as well as showing, so an unfinished pop-in does not keep scaling the
    // arrow.
    engine::Tweens::Kill(a->transform());
    if (!show) {
        a->sceneObject().SetActive(false);
        return;
    }
    UIUtils::DisplayAndBump(a->transform(), 0.f, startArrowScale,
                            static_cast<float>(ARROW_DISPLAY_OVERSHOOT));
}

}  // namespace Skirmora
