#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ScopedConnection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/kit/Singleton.h"
#include "game/ui/StageScreen.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabScreens.h"

namespace Skirmora {

// The main menu's tab bar: selects a tab, slides the selector under it, scrolls the pages to
// the tab's page and, once there, keeps only that page's content active. The bar slides down
// out of view and back; a tab is locked until the field record reaches its level.
class TabsManager : public TARVENGameKit::Singleton<TabsManager> {
public:
    static constexpr float SELECTOR_DURATION = 0.2f;
    static constexpr float BANNER_DURATION = 0.3f;
    static constexpr float BANNER_DISPLAY_DELAY = 0.5f;
    static constexpr float PAGE_SWITCH_DURATION = 0.33333334f;
    static constexpr float FOCUS_SPEED = 3.f;

    engine::Ref<TabButton> stageTab;
    engine::Ref<engine::RectTransform> selector;  // slides under the selected tab
    engine::Ref<engine::RectTransform> tabsT;     // the bar; a canvas group on it stops its taps while hidden
    int tabsHideDeltaY = 100;
    // The bar is in view while one of these stage screens is displayed and slides away otherwise
    // (the battle HUDs, the level-end screens). Empty: the bar is left where it is.
    std::vector<engine::Ref<StageScreen>> barScreens;

    const UI::TabScreens& ScreensTabs() const { return _tabScreens; }
    engine::ScrollRect* TabsScrollRect() const { return tabsScrollRect.Get(); }
    bool TabsAreDisplayed() const { return tabsAreDisplayed_; }
    TabButton* SelectedButton() const { return selectedButton.Get(); }
    // Stores the button and slides the selector under it.
    void SetSelectedButton(TabButton& button);
    // The pages whose containers the manager switches, in the bar's order.
    const std::vector<engine::Ref<UI::TabScreen>>& TabScreensList() const { return tabScreensList; }

    glm::vec2 TabsStartPos{0.f};  // the bar's world position at first run
    float TabsBottom = 0.f;

    // fromTabButton: the switch comes from a click on the page's own tab, which selects itself.
    void DisplayTabScreen(UI::TabScreen& tab, bool fromTabButton);
    // An unlocked tab accepted a click.
    void TabButton_NotifyClick(TabButton& buttonClicked);
    // Locks or unlocks every page's tab from the field record; an unlocked tab's click switches
    // to its page, wired exactly once however often this runs.
    void UpdateTabsState();
    void DisplayTabBanner();
    void HideTabBanner();

    static inline engine::Event<> OnTabDisplay;
    static inline engine::Event<> OnClickStageTab;  // not raised
    static inline engine::Event<> OnClickCardsTab;  // not raised
    engine::Event<UI::TabScreen&> OnTabDisplayEnd;  // not raised

    // Program-start state: no handlers on the static callbacks.
    static void ResetStatics();

    static void Describe(engine::Fields<TabsManager>& f) {
        f.Add("stageTab", &TabsManager::stageTab)
            .Add("selector", &TabsManager::selector)
            .Add("tabsT", &TabsManager::tabsT)
            .Add("tabsHideDeltaY", &TabsManager::tabsHideDeltaY)
            .Add("_tabScreens", &TabsManager::_tabScreens)
            .Add("tabsScrollRect", &TabsManager::tabsScrollRect)
            .Add("barScreens", &TabsManager::barScreens);
    }

    void Update() override;

protected:
    void Start() override;
    void OnDestroy() override;

    UI::TabScreens _tabScreens;
    engine::Ref<engine::ScrollRect> tabsScrollRect;

private:
    void StageTab_OnClick();
    void MoveSelector(TabButton& tabButton);
    void InitSelector();
    void UpgradeScreen_OnDisplay() { DisplayTabBanner(); }
    engine::Routine TabDisplayEnd(engine::Ref<UI::TabScreen> tab, float duration);
    engine::Routine AfterGameSeconds(float seconds, void (TabsManager::*call)());
    void DisplayStagePage();
    bool BarScreenDisplayed() const;
    // Through the bar's canvas group, when it has one.
    static void SetBarTakesTaps(engine::RectTransform& bar, bool takes);

    engine::Ref<TabButton> selectedButton;
    engine::Tween selectorTween;
    engine::Tween bannerTween_;
    engine::RoutineHandle tabEndDisplayRoutine;
    engine::RoutineHandle focusRoutine_;
    std::vector<engine::Ref<UI::TabScreen>> tabScreensList;
    std::vector<engine::ScopedConnection> pageClicks_;  // one per unlocked tab other than the stage tab
    engine::ScopedConnection stageClick_;
    bool tabsAreDisplayed_ = true;
    bool barWanted_ = true;  // what the displayed stage screen last asked of the bar
};

}  // namespace Skirmora
