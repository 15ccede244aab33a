#include "game/ui/TabsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ScrollViewFocusFunctions.h"

namespace Skirmora {

void TabsManager::Start() {
    UpdateTabsState();
    if (TabButton* tab = stageTab.Get()) tab->Select();
    if (engine::RectTransform* bar = tabsT.Get()) TabsStartPos = glm::vec2(bar->transform().Position());
    for (const engine::Ref<UI::TabScreen>& page : _tabScreens.Pages())
        if (page) tabScreensList.push_back(page);
    StartRoutine(AfterGameSeconds(0.1f, &TabsManager::DisplayStagePage));
    StartRoutine(AfterGameSeconds(0.5f, &TabsManager::InitSelector));
    barWanted_ = barScreens.empty() || BarScreenDisplayed();
}

void TabsManager::OnDestroy() {
    Singleton::OnDestroy();
    stageClick_.Disconnect();
    pageClicks_.clear();
}

engine::Routine TabsManager::AfterGameSeconds(float seconds, void (TabsManager::*call)()) {
    co_await engine::WaitSeconds{seconds};
    (this->*call)();
}

// A player who has already left the menu (a battle started within the delay) stays where they are.
void TabsManager::DisplayStagePage() {
    if (!barScreens.empty() && !BarScreenDisplayed()) return;
    if (UI::Screen_Stage* stage = _tabScreens.stageScreen.Get()) DisplayTabScreen(*stage, false);
}

void TabsManager::UpdateTabsState() {
    if (TabButton* tab = stageTab.Get()) {
        tab->UpdateLockedState();
        stageClick_.Disconnect();
        if (!tab->IsLocked()) stageClick_ = tab->OnClick.Add(this, &TabsManager::StageTab_OnClick);
    }
    pageClicks_.clear();
    for (const engine::Ref<UI::TabScreen>& ref : _tabScreens.Pages()) {
        UI::TabScreen* page = ref.Get();
        TabButton* tab = page ? page->ButtonTab() : nullptr;
        if (!tab || tab == stageTab.Get()) continue;
        tab->UpdateLockedState();
        if (tab->IsLocked()) continue;
        engine::Ref<UI::TabScreen> target(page);
        pageClicks_.push_back(
            tab->OnClick.Add(engine::DelegateKey::Explicit(this, pageClicks_.size()), [this, target] {
                if (UI::TabScreen* p = target.Get()) DisplayTabScreen(*p, true);
            }));
    }
}

void TabsManager::StageTab_OnClick() {
    if (UI::Screen_Stage* stage = _tabScreens.stageScreen.Get()) DisplayTabScreen(*stage, true);
    if (engine::ScrollRect* scroll = tabsScrollRect.Get()) scroll->SetEnabled(true);
}

void TabsManager::DisplayTabScreen(UI::TabScreen& tab, bool fromTabButton) {
    engine::Ref<UI::TabScreen> keep(&tab);
    // A level won since the last switch may have opened a tab.
    UpdateTabsState();
    for (const auto& page : tabScreensList)
        if (engine::SceneObject* container = page ? page->Container() : nullptr) container->SetActive(true);
    // A newer switch takes the scroll over from where the older one left it.
    StopRoutine(focusRoutine_);
    engine::ScrollRect* scroll = tabsScrollRect.Get();
    if (auto* item = tab.GetComponent<engine::RectTransform>(); scroll && item)
        focusRoutine_ =
            StartRoutine(ScrollViewFocusFunctions::FocusOnItemRoutine(*scroll, *item, FOCUS_SPEED));
    tab.Display();
    if (!keep) return;
    StopRoutine(tabEndDisplayRoutine);
    tabEndDisplayRoutine = StartRoutine(TabDisplayEnd(keep, PAGE_SWITCH_DURATION));
    if (!fromTabButton) {
        if (TabButton* selected = selectedButton.Get()) selected->Deselect();
        if (TabButton* own = tab.ButtonTab()) own->Select();
    }
    OnTabDisplay.Raise();
}

engine::Routine TabsManager::TabDisplayEnd(engine::Ref<UI::TabScreen> tab, float duration) {
    co_await engine::WaitRealSeconds{duration};
    for (const auto& page : tabScreensList) {
        if (!page || page == tab) continue;
        if (engine::SceneObject* container = page->Container()) container->SetActive(false);
    }
    tabEndDisplayRoutine = {};
}

void TabsManager::TabButton_NotifyClick(TabButton& buttonClicked) {
    if (TabButton* selected = selectedButton.Get()) selected->Deselect();
    buttonClicked.Select();
}

void TabsManager::SetSelectedButton(TabButton& button) {
    selectedButton = &button;
    MoveSelector(button);
}

// The selector becomes the tab's second child, drawn above the tab's first child (its
// background) and below the rest, and slides from where it was to the tab's pivot.
void TabsManager::MoveSelector(TabButton& tabButton) {
    engine::RectTransform* highlight = selector.Get();
    if (!highlight) return;
    engine::Transform& t = highlight->transform();
    t.SetParent(&tabButton.transform(), true);
    t.SetSiblingIndex(1);
    selectorTween.Kill();
    selectorTween = engine::Tweens::LocalMoveX(t, 0.f, SELECTOR_DURATION);
    selectorTween.SetEase(engine::Ease::OutCubic).SetUpdate(true);
}

void TabsManager::InitSelector() {
    engine::RectTransform* highlight = selector.Get();
    if (!highlight) return;
    if (engine::RectTransform* parent = highlight->ParentRect()) highlight->SetSizeDelta(parent->Size());
}

// Each banner operation replaces the one still running: a display still waiting for its delay
// would otherwise bring the bar back over a battle started meanwhile.
void TabsManager::DisplayTabBanner() {
    engine::RectTransform* bar = tabsT.Get();
    if (!bar) return;
    bannerTween_.Kill();
    SetBarTakesTaps(*bar, true);
    bannerTween_ = engine::Tweens::AnchorPos(*bar, glm::vec2(0.f), BANNER_DURATION)
                       .SetDelay(BANNER_DISPLAY_DELAY)
                       .SetUpdate(true)
                       .OnComplete([this] { tabsAreDisplayed_ = true; });
}

void TabsManager::HideTabBanner() {
    tabsAreDisplayed_ = false;
    engine::RectTransform* bar = tabsT.Get();
    if (!bar) return;
    bannerTween_.Kill();
    // Taps go through a bar on its way out to what it uncovers (the battle's cards).
    SetBarTakesTaps(*bar, false);
    bannerTween_ =
        engine::Tweens::AnchorPos(*bar, glm::vec2(0.f, -static_cast<float>(tabsHideDeltaY)), BANNER_DURATION);
    bannerTween_.SetUpdate(true);
}

void TabsManager::SetBarTakesTaps(engine::RectTransform& bar, bool takes) {
    if (auto* group = bar.GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(takes);
}

bool TabsManager::BarScreenDisplayed() const {
    for (const auto& screen : barScreens)
        if (screen && screen->IsDisplayed()) return true;
    return false;
}

void TabsManager::Update() {
    if (barScreens.empty()) return;
    const bool wanted = BarScreenDisplayed();
    if (wanted == barWanted_) return;
    barWanted_ = wanted;
    if (!wanted) {
        HideTabBanner();
        return;
    }
    // Back in the menu: a level just won may have opened a tab.
    UpdateTabsState();
    DisplayTabBanner();
}

void TabsManager::ResetStatics() {
    OnTabDisplay = {};
    OnClickStageTab = {};
    OnClickCardsTab = {};
}

}  // namespace Skirmora
