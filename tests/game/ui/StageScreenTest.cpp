/*
 * Pins down the order in which a stage screen switches its object, raises its callbacks and sets
 * its flag, and how screens enter the static list. LoggedScreen and Watch write to one shared log,
 * so delegate callbacks and override bodies can be compared as a single sequence. The second test
 * follows the list through creation, late activation, destruction and reset, with a UIManager
 * hiding the screens in it.
 */
#include "game/ui/StageScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"
#include "game/ui/UIManager.h"

namespace {

using Skirmora::StageScreen;

// Lives outside the fixture so that LoggedScreen can reach it. It therefore outlasts a test, and
// SetUp has to clear it.
std::vector<std::string> calls;

// A derived screen whose overrides call the base first, as every stage screen does.
class LoggedScreen : public StageScreen {
public:
    void Display() override {
        StageScreen::Display();
        calls.push_back(sceneObject().Name() + ".Display override");
    }
    void Hide() override {
        StageScreen::Hide();
        calls.push_back(sceneObject().Name() + ".Hide override");
    }
};

class StageScreenTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        calls.clear();
    }
    // What the screen looks like while its callbacks run.
    void Watch(StageScreen& s) {
        // Holds the screen by reference, so the text shows its state when the callback runs, not
        // when it was added.
        auto state = [&s](const char* what) {
            return s.sceneObject().Name() + "." + what +
                   (s.sceneObject().ActiveSelf() ? " active" : " inactive") +
                   (s.IsDisplayed() ? " displayed" : " hidden");
        };
        s.OnDisplay.Add(engine::DelegateKey::Explicit(&s, 0),
                        [state] { calls.push_back(state("OnDisplay")); });
        s.OnHide.Add(engine::DelegateKey::Explicit(&s, 1), [state] { calls.push_back(state("OnHide")); });
    }
};

}  // namespace

TEST_F(StageScreenTest, DisplayAndHideSwitchTheObjectThenCallBackThenSetTheFlag) {
    auto* s = engine::CreateObject("Shop")->AddComponent<LoggedScreen>();
    Watch(*s);
    // Repeated calls are not skipped: each one raises its callback again. The flag changes last,
    // so the first Display logs "active hidden" and only the second logs "active displayed".
    s->Hide();
    s->Hide();
    s->Display();
    s->Display();
    s->Hide();
    const std::vector<std::string> expected = {
        "Shop.OnHide inactive hidden",     "Shop.Hide override",
        "Shop.OnHide inactive hidden",     "Shop.Hide override",
        "Shop.OnDisplay active hidden",    "Shop.Display override",
        "Shop.OnDisplay active displayed", "Shop.Display override",
        "Shop.OnHide inactive displayed",  "Shop.Hide override",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(s->IsDisplayed());
}

TEST_F(StageScreenTest, ScreensJoinTheListWhenCreatedAndTheResetEmptiesIt) {
    auto* a = engine::CreateObject("A")->AddComponent<LoggedScreen>();
    auto* lateObj = engine::CreateObject("Late");
    lateObj->SetActive(false);
    auto* late = lateObj->AddComponent<LoggedScreen>();
    auto* b = engine::CreateObject("B")->AddComponent<StageScreen>();
    ASSERT_EQ(StageScreen::list.size(), 2u);
    EXPECT_EQ(StageScreen::list[0].Get(), a);
    EXPECT_EQ(StageScreen::list[1].Get(), b);

    // An inactive screen is created, and listed, at its first activation only.
    lateObj->SetActive(true);
    ASSERT_EQ(StageScreen::list.size(), 3u);
    EXPECT_EQ(StageScreen::list[2].Get(), late);

    // The UI manager hides them through their overrides, in list order, skipping destroyed ones.
    auto* manager = engine::CreateObject("UI")->AddComponent<Skirmora::UIManager>();
    // The destroyed screen's entry stays in the list, as the size of 3 below shows, so code that
    // walks the list must skip dead entries.
    engine::DestroyImmediate(&b->sceneObject());
    calls.clear();
    manager->DisplayStageScreen(*late);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A.Hide override", "Late.Hide override", "Late.Display override"}));
    EXPECT_EQ(StageScreen::list.size(), 3u);

    // The list is static and outlives the scene's objects, so it needs this explicit reset to
    // become empty.
    game::ResetGameState();
    EXPECT_TRUE(StageScreen::list.empty());
}
