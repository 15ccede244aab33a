// The main menu on the real main scene, by taps: the tab bar, the cards, the settings and the
// field level end with its reward wheel.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameRegistration.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitDataBase.h"
#include "game/kit/HapticManager.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/TabsManager.h"
#include "game/ui/UIManager.h"
#include "scenarios/ScenarioSupport.h"
#include "scenarios/ScenarioTaps.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

// Both prefixes end in a slash, so a page's or tab's name can be appended directly.
constexpr const char* kPages = "Canvas/SafeArea/Pages/Content/";
constexpr const char* kBar = "Canvas/SafeArea/TabBar/";

class MenuScenario : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
    }
    // A new process on the same save folder.
    void Launch() {
        // The old host is destroyed before the game state is reset and a new host is built. The
        // save folder belongs to the fixture and stays, so settings found after a second launch
        // must have come from disk.
        host_.reset();
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, save_.Path(), 0});
        // The log is cleared before the scene loads, so warnings raised by loading count in the
        // test.
        engine::Log::Clear();
        ASSERT_TRUE(host_->Scenes().LoadScene("Main"));
        Seconds(1.f);  // past the tab bar's start-up
    }

    // The part before the first slash names a root object, and the rest is looked up below it. A
    // path therefore needs at least one slash. If several roots share the name, they are tried in
    // turn, and a path that is not found throws, which fails the test with the path in the
    // message.
    engine::SceneObject& Find(const std::string& path) {
        const auto slash = path.find('/');
        for (engine::SceneObject* root : host_->Scenes().GetSceneByName("Main")->Roots()) {
            if (root->Name() != path.substr(0, slash)) continue;
            if (engine::Transform* t = root->transform().Find(path.substr(slash + 1)))
                return t->sceneObject();
        }
        throw std::runtime_error("no object " + path);
    }
    // False means that the object exists but is hidden, by itself or by a parent. An object that
    // does not exist throws in Find instead, so a misspelt path cannot satisfy a check for
    // something hidden.
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // The object must carry a text graphic itself. It may be inactive, so labels in a closed
    // window can be read too.
    std::string Text(const std::string& path) {
        return Find(path).GetComponent<engine::TextGraphic>()->GetText();
    }
    // The tap goes to a point on the screen rather than to the object, so the input has to find
    // its own way to the button.
    void Tap(const std::string& path) { scenario::TapAt(*host_, scenario::ScreenCentre(Find(path))); }
    // Adding a half before the cast rounds to the nearest frame instead of cutting off: 0.2
    // seconds gives 12 frames even if the product comes out slightly below 12.
    void Seconds(float s) { host_->StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // The half second after the tap lets the pages finish moving before a test reads their
    // position.
    void TapTab(const std::string& name) {
        Tap(std::string(kBar) + name);
        Seconds(0.5f);
    }
    // The position runs from 0 to 1 across the three pages, so the stage page is at 0, the field
    // page at 0.5 and the cards page at 1.
    float PagesX() {
        return Find("Canvas/SafeArea/Pages")
            .GetComponent<engine::ScrollRect>()
            ->HorizontalNormalizedPosition();
    }
    // Names of all pages with an active container are joined with spaces. Two pages shown at once
    // give a string such as "Page_Stage Page_Field", which fails a comparison with a single name.
    std::string ShownPage() {
        std::string out;
        for (const char* page : {"Page_Stage", "Page_Field", "Page_Cards"})
            if (Find(std::string(kPages) + page + "/Container").ActiveSelf())
                out += std::string(out.empty() ? "" : " ") + page;
        return out;
    }
    // Errors count as well as warnings, since everything above the info level is collected. The
    // texts are returned so that a failed comparison shows them.
    std::string Warnings() const {
        std::string out;
        for (const auto& e : engine::Log::Entries())
            if (e.level != engine::LogLevel::Info) out += e.text + "\n";
        return out;
    }
    Skirmora::TabsManager& Tabs() { return *Skirmora::TabsManager::Instance(); }
    // This reads the record back from the store, not the save in memory, so it shows what was
    // really written. A missing record reads as a fresh one with default values.
    Skirmora::GameSaveData Stored() {
        auto record = engine::SaveStore::Load<Skirmora::GameSaveData>(Skirmora::SaveManager::saveName,
                                                                      Skirmora::SaveManager::fileName);
        return record.value_or(Skirmora::GameSaveData{});
    }

    testsupport::TempDir save_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace

TEST_F(MenuScenario, TabsSwitchPagesByTapsAndALockedTabSaysWhenItOpens) {
    EXPECT_EQ(ShownPage(), "Page_Stage");
    // The addresses are compared, so the UI manager must hand out the very same set of screens as
    // the tabs manager, not an equal copy.
    EXPECT_EQ(&Skirmora::UIManager::Instance()->ScreensTabs(), &Tabs().ScreensTabs());
    EXPECT_EQ(Skirmora::UIManager::Instance()->ScreensTabs().stageScreen->sceneObject().Name(), "Page_Stage");
    EXPECT_TRUE(Active(std::string(kPages) + "Page_Stage/Container/Screen_Start"));
    EXPECT_TRUE(Active(std::string(kBar) + "Tab_Cards/Locked"));
    EXPECT_EQ(Text(std::string(kBar) + "Tab_Cards/Locked"), "Opens at level 2");

    // A tap on the locked tab must change neither the page nor the selected button.
    TapTab("Tab_Cards");  // locked at field level 1
    EXPECT_EQ(ShownPage(), "Page_Stage");
    EXPECT_EQ(Tabs().SelectedButton()->sceneObject().Name(), "Tab_Stage");

    TapTab("Tab_Field");
    EXPECT_TRUE(Skirmora::Leveldesign::FieldLevelManager::Instance()->InFieldMode());
    EXPECT_EQ(ShownPage(), "Page_Field");
    EXPECT_FLOAT_EQ(PagesX(), 0.5f);
    EXPECT_TRUE(Active(std::string(kPages) + "Page_Field/Container/Screen_FieldStart"));
    EXPECT_FALSE(Active(std::string(kPages) + "Page_Stage/Container/Screen_Start"));
    EXPECT_EQ(Tabs().SelectedButton()->sceneObject().Name(), "Tab_Field");
    EXPECT_TRUE(Active(std::string(kBar) + "Tab_Field/Selector"));

    // A won field level opens the cards tab once the menu is back.
    Skirmora::SaveManager::currentSave.currentLevel = 2;
    // The level was raised only in memory, with no field level played. Going back to the stage tab
    // is what makes the bar look at it again and remove the lock.
    TapTab("Tab_Stage");
    EXPECT_FALSE(Skirmora::Leveldesign::FieldLevelManager::Instance()->InFieldMode());
    EXPECT_EQ(ShownPage(), "Page_Stage");
    EXPECT_FLOAT_EQ(PagesX(), 0.f);
    EXPECT_TRUE(Active(std::string(kPages) + "Page_Stage/Container/Screen_Start"));
    EXPECT_FALSE(Active(std::string(kBar) + "Tab_Cards/Locked"));

    // 250 gold pays for the first upgrade at 100 and leaves 150, which is short of the 200 for the
    // second. One amount thus covers both a purchase and a refusal.
    Skirmora::GameHelper::AddGolds(250);
    TapTab("Tab_Cards");
    EXPECT_EQ(ShownPage(), "Page_Cards");
    EXPECT_FLOAT_EQ(PagesX(), 1.f);
    const std::string card = std::string(kPages) + "Page_Cards/Container/Card_0/";
    const auto* first = Skirmora::UnitDataBase::Instance()->UnitDataList().front();
    EXPECT_EQ(Text(card + "TxtName"), first->unitName);
    EXPECT_EQ(Text(card + "TxtLevel"), "Level 1");
    EXPECT_EQ(Text(card + "BtnLevelUp/TxtPrice"), "100");
    EXPECT_EQ(Text(std::string(kPages) + "Page_Cards/Container/Gold/TxtGold"), "250");
    const auto rarityColor = Find(card + "Rarity").GetComponent<engine::Image>()->GetColor();
    EXPECT_FLOAT_EQ(rarityColor.r, 0.8f);  // a common unit

    Tap(card + "BtnLevelUp");
    EXPECT_EQ(Text(card + "TxtLevel"), "Level 2");
    EXPECT_EQ(Text(card + "BtnLevelUp/TxtPrice"), "200");
    // The purchase must be on disk right after the tap, both the gold that is left and the unit's
    // new level.
    EXPECT_EQ(Stored().currentGolds, 150);
    EXPECT_EQ(Stored().unitSaveDatas.at(first->unitName).currentLevel, 2);
    Tap(card + "BtnLevelUp");  // 200 is more than the 150 left: the button is off
    EXPECT_EQ(Text(card + "TxtLevel"), "Level 2");
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentGolds, 150);
    EXPECT_EQ(Warnings(), "");
}

// Three switches are changed by taps, then a separate process plays on the same folder, and
// finally the menu is launched again. This catches a lane game that would overwrite the settings
// with its own defaults when it saves.
TEST_F(MenuScenario, SettingsSurviveASecondProcess) {
    const std::string window = "Canvas/SafeArea/Settings/Panel/Window/";
    Tap(std::string(kPages) + "Page_Stage/Container/Screen_Start/BtnSettings");
    ASSERT_TRUE(Active("Canvas/SafeArea/Settings/Panel"));
    EXPECT_EQ(Text(window + "BtnSound/Label"), "Sound: On");
    Tap(window + "BtnSound");
    Tap(window + "BtnVibration");
    Tap(window + "BtnNoAds");
    EXPECT_EQ(Text(window + "BtnSound/Label"), "Sound: Off");
    EXPECT_EQ(Text(window + "BtnVibration/Label"), "Vibration: Off");
    EXPECT_EQ(Text(window + "BtnNoAds/Label"), "No ads: yours");
    // The label alone could change without any effect, so the audio system is asked as well.
    EXPECT_TRUE(host_->System<engine::AudioManager>().Muted());
    Tap(window + "BtnClose");
    EXPECT_FALSE(Active("Canvas/SafeArea/Settings/Panel"));

    // Another process plays a level and saves on quit: the flags are kept.
    const auto r = testsupport::RunPathrift("--content " + scenario::RealContent().string() +
                                            " play --levels 1 --save-dir " + save_.Path().string());
    // The other process must have ended well; otherwise finding the flags unchanged would prove
    // nothing about its saving.
    ASSERT_EQ(r.status, 0) << r.output;

    // Launching resets the state in memory, so the checks below see the flags as loaded. They also
    // ask the audio and haptic managers, since a loaded flag must be applied again at start-up.
    Launch();
    EXPECT_FALSE(Skirmora::SaveManager::currentSave.soundsEnabled);
    EXPECT_FALSE(Skirmora::SaveManager::currentSave.vibrationsEnabled);
    EXPECT_TRUE(Skirmora::SaveManager::currentSave.gotNoAds);
    EXPECT_TRUE(host_->System<engine::AudioManager>().Muted());
    EXPECT_FALSE(Skirmora::HapticManager::Instance()->HapticEnabled());
    EXPECT_EQ(Text(window + "BtnSound/Label"), "Sound: Off");
}

TEST_F(MenuScenario, FieldLevelEndClaimPaysTheWheelsDifferenceOnceAndSaves) {
    TapTab("Tab_Field");
    Seconds(0.5f);
    ASSERT_NE(Skirmora::Leveldesign::FieldLevelManager::Instance()->CurrentLevel(), nullptr);
    Skirmora::GameHelper::AddTickets(1);  // the claim's ticket face: no video
    // Taken before the level end, so that its reward can be told apart from any gold already
    // there.
    const int goldBefore = Skirmora::SaveManager::currentSave.currentGolds;

    // The end of the level is reported directly instead of being played, as the test is about the
    // screen that follows.
    Skirmora::GameManager::Instance()->LevelManager_OnLevelComplete();
    auto* screen = Skirmora::UIManager::Instance()->fieldLevelCompleted.Get();
    ASSERT_TRUE(screen && screen->IsDisplayed());
    // The level end has already paid this amount. At x4 the claim may add only 3 * base: with a
    // base of 50 that is 150 more, and 200 in total.
    const int base = Skirmora::SaveManager::currentSave.currentGolds - goldBefore;
    ASSERT_GT(base, 0);
    // With no rotation speed the wheel stays where the next line puts its arrow, so the multiplier
    // cannot change between reading the label and tapping.
    screen->spinWheel->spinRotation = 0.f;  // held at x4
    screen->spinWheel->spinArrow->transform().SetRotation(
        glm::angleAxis(glm::radians(130.f), glm::vec3(0, 0, 1)));
    // The screen needs some frames to show the new arrow position on the button.
    Seconds(0.2f);
    const std::string claim = "Canvas/SafeArea/Screen_LevelCompleted/BtnClaim";
    EXPECT_EQ(Text(claim + "/Ticket/TxtGold"), std::to_string(4 * base));
    EXPECT_EQ(Text(claim + "/Ticket/TxtTickets"), "x 1");

    Tap(claim);
    // The second tap comes before the payment has run its course and must not pay again.
    Tap(claim);
    Seconds(0.3f);
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentGolds, goldBefore + 4 * base);
    EXPECT_EQ(Stored().currentGolds, goldBefore + 4 * base);
    // The level end paid its gem; the claim adds the other 4 - 1.
    EXPECT_EQ(Stored().currentGems, 4);
    Seconds(2.f);  // paid, then the next field level and its start screen
    EXPECT_FALSE(screen->IsDisplayed());
    EXPECT_TRUE(Active(std::string(kPages) + "Page_Field/Container/Screen_FieldStart"));
    // The gold is checked once more after the screen has closed, so a late second payment would
    // show here.
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentGolds, goldBefore + 4 * base);
}
