#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ScreenAnimator.h"
#include "game/ui/IScreen.h"
#include "game/ui/TabButton.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

// A page of the tab bar. Showing and hiding only raise the callbacks: the tabs manager switches
// the page's container, and nothing sets IsDisplayed.
class TabScreen : public engine::Component, public IScreen {
public:
    engine::Event<> OnDisplay;
    engine::Event<> OnHide;

    TabButton* ButtonTab() const { return tabButton.Get(); }
    bool IsDisplayed() const { return isDisplayed_; }
    // The object that holds the page's content.
    engine::SceneObject* Container() const { return _container.Get(); }

    void Display() override { OnDisplay.Raise(); }
    void Hide() override { OnHide.Raise(); }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("screenAnimator", &TabScreen::screenAnimator)
            .Add("_container", &TabScreen::_container)
            .Add("tabButton", &TabScreen::tabButton)
            .Add("uiManager", &TabScreen::uiManager);
    }

protected:
    engine::Ref<engine::ScreenAnimator> screenAnimator;
    engine::Ref<engine::SceneObject> _container;
    engine::Ref<TabButton> tabButton;
    engine::Ref<UIManager> uiManager;

private:
    bool isDisplayed_ = false;
};

// The stage tab: showing it always leads back to the start screen.
class Screen_Stage : public TabScreen {
public:
    void Display() override;

    static void Describe(engine::Fields<Screen_Stage>& f) { TabScreen::Describe(f); }
};

}  // namespace Skirmora::UI
