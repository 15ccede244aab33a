/*
 * Instantiates a UI template and checks which of the four stage screens is shown after each call
 * on the manager. The fixture adds logging handlers to the screens, so a test can compare both the
 * exact order of Hide and Display calls and the state they leave behind. SetUp does not step the
 * host. Tests that call the manager step one frame first, because the first run itself hides the
 * screens, shows Start and hides the health-bar folder.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/ui/StageScreen.h"

namespace {

using Skirmora::StageScreen;
using Skirmora::UIManager;

// The main scene's UI from content: four stage screens, the health-bar folder and the manager,
// whose first run has not happened yet. Every Display and Hide is logged as "Name.Display".
class UIManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/UiScreens");
        ASSERT_NE(tpl, nullptr);
        root = engine::Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
        for (const char* name : {"Start", "Hud", "Victory", "Defeat"}) {
            StageScreen* s = Screen(name);
            // The two handlers share an owner, so the explicit numbers 0 and 1 keep their keys
            // distinct.
            s->OnDisplay.Add(engine::DelegateKey::Explicit(this, 0),
                             [this, s] { log.push_back(s->sceneObject().Name() + ".Display"); });
            s->OnHide.Add(engine::DelegateKey::Explicit(this, 1),
                          [this, s] { log.push_back(s->sceneObject().Name() + ".Hide"); });
        }
        manager = root->transform().Find("Manager")->sceneObject().GetComponent<UIManager>();
    }
    StageScreen* Screen(const std::string& name) {
        return root->transform().Find(name)->sceneObject().GetComponent<StageScreen>();
    }
    // Returns the shown screens in list order and, on the way, checks for each screen that its
    // displayed flag agrees with the active flag of its object. The checks are non-fatal, so one
    // mismatch still lets the rest be examined.
    std::vector<std::string> Displayed() {
        std::vector<std::string> shown;
        for (const auto& s : StageScreen::list)
            if (s->IsDisplayed()) {
                EXPECT_TRUE(s->sceneObject().ActiveSelf());
                shown.push_back(s->sceneObject().Name());
            } else {
                EXPECT_FALSE(s->sceneObject().ActiveSelf());
            }
        return shown;
    }
    engine::SceneObject& Folder() { return root->transform().Find("HealthBars")->sceneObject(); }

    engine::SceneObject* root = nullptr;
    UIManager* manager = nullptr;
    std::vector<std::string> log;
};

// Vector comparison is order-sensitive, so this fixes the order in which the screens are hidden as
// well as the set of them.
const std::vector<std::string> kAllHidden = {"Start.Hide", "Hud.Hide", "Victory.Hide", "Defeat.Hide"};

// For "Hud" this gives five entries: the four hides, then "Hud.Display". The hides come first even
// for the screen about to be shown.
std::vector<std::string> HiddenThenShown(const std::string& shown) {
    auto calls = kAllHidden;
    calls.push_back(shown + ".Display");
    return calls;
}

}  // namespace

TEST_F(UIManagerTest, FirstRunHidesEveryScreenShowsTheStartScreenAndHidesHealthBars) {
    // The list, the instance pointer and the still active folder are checked before any frame,
    // which separates what instantiation sets up from what the first run changes.
    ASSERT_EQ(StageScreen::list.size(), 4u);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_TRUE(Folder().ActiveSelf());
    EXPECT_TRUE(log.empty());

    host().Step(1 / 60.f);
    EXPECT_EQ(log, HiddenThenShown("Start"));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"Start"});
    EXPECT_FALSE(Folder().ActiveSelf());
    EXPECT_EQ(manager->ScreensStage().hudScreen.Get(), Screen("Hud"));
    EXPECT_EQ(manager->UICamera(),
              root->transform().Find("UiCamera")->sceneObject().GetComponent<engine::Camera>());
}

TEST_F(UIManagerTest, EachCallLeavesExactlyItsScreenShown) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* shown;
    };
    // The cases run in this order on one manager and each starts from the screen the previous one
    // left. "shown again" depends on that: the case before it ends on Start.
    const Case cases[] = {
        {"start clicked", [&] { manager->ScreensStage().startScreen->OnClickStart.Raise(); }, "Hud"},
        {"level complete", [&] { manager->DisplayLevelCompleteScreen(0, 1); }, "Victory"},
        {"level failed", [&] { manager->DisplayLevelFailedScreen(0); }, "Defeat"},
        {"back after a win", [&] { manager->DisplayStartScreenAfterLevelEnd(true); }, "Start"},
        {"back after a loss", [&] { manager->DisplayStartScreenAfterLevelEnd(); }, "Start"},
        // The shown screen is hidden and shown again.
        {"shown again", [&] { manager->DisplayStageScreen(*Screen("Start")); }, "Start"},
        {"any screen", [&] { manager->DisplayStageScreen(*Screen("Defeat")); }, "Defeat"},
    };
    host().Step(1 / 60.f);
    for (const Case& c : cases) {
        // Dropping the earlier entries leaves only what this one call logs.
        log.clear();
        c.call();
        EXPECT_EQ(log, HiddenThenShown(c.shown)) << c.what;
        EXPECT_EQ(Displayed(), std::vector<std::string>{c.shown}) << c.what;
    }
}

TEST_F(UIManagerTest, HideAllScreensHidesHiddenScreensAgain) {
    host().Step(1 / 60.f);
    manager->HideAllScreens();
    // By now the screens are all hidden, so the four hides logged next prove that the call does
    // not skip a screen that is already hidden.
    log.clear();
    manager->HideAllScreens();
    EXPECT_EQ(log, kAllHidden);
    EXPECT_TRUE(Displayed().empty());
}

TEST_F(UIManagerTest, HealthBarFolderFollowsDisplayHealthBar) {
    host().Step(1 / 60.f);
    manager->DisplayHealthBar(true);
    EXPECT_TRUE(Folder().ActiveSelf());
    // Repeating the same value shows that the argument sets the state; a toggle would hide the
    // folder here.
    manager->DisplayHealthBar(true);
    EXPECT_TRUE(Folder().ActiveSelf());
    manager->DisplayHealthBar(false);
    EXPECT_FALSE(Folder().ActiveSelf());
}
