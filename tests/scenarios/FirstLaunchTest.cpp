/*
 * Plays the lane game's main scene from an empty save folder by tapping where its buttons, cards
 * and lanes appear on screen. The fixture starts the host and finds objects by path; the tests tap
 * them, step frames and read the screens, the units and the log. One test follows the tutorial
 * step by step, one wins level 1 and goes on to level 2, and one fails the level with a cheat key
 * and gets it back. Level 1 holds its enemy until the tutorial has ended, so each test finishes
 * the tutorial before it expects a fight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameRegistration.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/TutorialManager.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/Unit.h"
#include "scenarios/ScenarioTaps.h"
#include "support/TempDir.h"

namespace {

// A new player: an empty save folder, the real main scene, and only taps.
class FirstLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, save_.Path(), 0});
        engine::Log::Clear();
        ASSERT_TRUE(host_->Scenes().LoadScene("Main"));
        host_->StepFrames(3);
        // The level must be there after three frames, as Level() dereferences it without a check.
        // A fatal failure here keeps the test body from running.
        ASSERT_NE(Pathrift::LevelManager::Instance()->CurrentLevel(), nullptr);
    }
    void TearDown() override {
        // The host is destroyed before the game state is reset, so its scenes do not outlive the
        // state they use.
        host_.reset();
        game::ResetGameState();
    }

    // The part before the first slash names a root of the main scene and the rest is looked up
    // below it: "Canvas/SafeArea/Screen_HUD" becomes root "Canvas" and child
    // "SafeArea/Screen_HUD". A path without a slash is the root itself. An unknown path throws
    // with its name, so a renamed object fails clearly. Objects of the level scene are not found
    // this way.
    engine::SceneObject& Find(const std::string& path) {
        const auto slash = path.find('/');
        for (engine::SceneObject* root : host_->Scenes().GetSceneByName("Main")->Roots()) {
            if (root->Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *root;
            if (engine::Transform* t = root->transform().Find(path.substr(slash + 1)))
                return t->sceneObject();
        }
        throw std::runtime_error("no object " + path);
    }
    // Takes the parents into account: an object that is switched on below a hidden screen counts
    // as inactive.
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) {
        return Find(path).GetComponent<engine::TextGraphic>()->GetText();
    }
    // Taps a point on the screen instead of calling the button, so whatever covers the object can
    // catch the tap. The popup check in the second test relies on this.
    void Tap(const std::string& path) { scenario::TapAt(*host_, scenario::ScreenCentre(Find(path))); }
    // Counts 60 frames to a second and adds a half to round to the nearest frame: 10 seconds give
    // 600.
    void Seconds(float s) { host_->StepFrames(static_cast<int>(s * 60.f + 0.5f)); }

    Pathrift::LevelObjectives& Level() { return *Pathrift::LevelManager::Instance()->CurrentLevel(); }
    // Asks for the current level on every call, so after a level change the same name finds the
    // base of the new level.
    Pathrift::MilitaryBase& Base(const std::string& name) {
        for (const auto& base : Level().levelBases)
            if (base->sceneObject().Name() == name) return *base;
        throw std::runtime_error("no base " + name);
    }
    // Counts units below the level's own object only; each match adds 1 because the comparison
    // converts to an int.
    int UnitsOf(Pathrift::UnitOwner owner) {
        int n = 0;
        for (auto* u : Level().sceneObject().GetComponentsInChildren<Pathrift::Unit>())
            n += u->GetOwner() == owner;
        return n;
    }
    // Errors and warnings: a designer's mistake in the main scene mostly shows as a warning.
    std::string Complaints() const {
        std::string out;
        for (const auto& e : engine::Log::Entries())
            if (e.level != engine::LogLevel::Info) out += e.text + "\n";
        return out;
    }

    // Ends in a slash so that a card's name can be appended directly.
    static constexpr const char* kCards = "Canvas/SafeArea/Screen_HUD/UnitSelector/";
    testsupport::TempDir save_;
    std::unique_ptr<engine::Host> host_;
};

TEST_F(FirstLaunch, StartCardAndLaneTapsPlayTheTutorialBeforeTheEnemyMoves) {
    // The start screen greets a new player at level 1 with nothing in the purse, and no popup.
    EXPECT_TRUE(Active("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start"));
    EXPECT_FALSE(Active("Canvas/SafeArea/Screen_HUD"));
    EXPECT_EQ(Text("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/TxtLevel"), "Level 1");
    EXPECT_EQ(Text("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Gold/TxtGoldAmount"),
              "0");
    EXPECT_EQ(Text("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Gems/TxtGemAmount"), "0");
    EXPECT_FALSE(Active("Canvas/SafeArea/PopupUnlock"));

    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    EXPECT_EQ(host_->System<engine::AudioManager>().PlayCount("Click_0"), 1);
    EXPECT_FALSE(Active("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start"));
    EXPECT_TRUE(Active("Canvas/SafeArea/Screen_HUD"));
    EXPECT_EQ(Text("Canvas/SafeArea/Screen_HUD/TxtLevel"), "Level 1");
    // Level 1 unlocks the first two deck units; the other cards stay hidden.
    EXPECT_TRUE(Active(std::string(kCards) + "Toggle_0"));
    EXPECT_TRUE(Active(std::string(kCards) + "Toggle_1"));
    EXPECT_FALSE(Active(std::string(kCards) + "Toggle_2"));

    // Step 0 points at the first card; the other card is switched off meanwhile.
    const auto* tutorial = scenario::RunningTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStep(), 0);
    EXPECT_TRUE(Active("Canvas/SafeArea/Tutorials/Tutorial_Level1/Step0_UnitCard"));
    // The card is still shown, as checked above, but does not respond. Visible and enabled are
    // separate states.
    EXPECT_FALSE(Find(std::string(kCards) + "Toggle_1").GetComponent<Skirmora::UIButton>()->IsEnabled());

    // However long the player reads, the enemy waits (its script would send a unit after 7 s).
    Seconds(10.f);
    EXPECT_FALSE(Base("EnemyBase0").CanSpawn());
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Enemy), 0);
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Ally), 0);

    // A tap on the switched-off card deploys nothing and does not count for the step.
    Tap(std::string(kCards) + "Toggle_1");
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Ally), 0);
    EXPECT_EQ(tutorial->CurrentStep(), 0);

    // Read just before the tap, so the comparison shows what the deployment cost and not a change
    // during the wait.
    const int energy = Pathrift::GameManager::CurrentEnergy;
    Tap(std::string(kCards) + "Toggle_0");
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Ally), 1);
    EXPECT_LT(Pathrift::GameManager::CurrentEnergy, energy);
    EXPECT_EQ(tutorial->CurrentStep(), 1);
    EXPECT_FALSE(Active("Canvas/SafeArea/Tutorials/Tutorial_Level1/Step0_UnitCard"));
    EXPECT_TRUE(Active("Canvas/SafeArea/Tutorials/Tutorial_Level1/Step1_Lane"));

    // Waits again after the first step: deploying a unit alone must not release the enemy, only
    // the end of the whole tutorial may.
    Seconds(10.f);
    EXPECT_FALSE(Base("EnemyBase0").CanSpawn());
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Enemy), 0);

    // Step 1: a tap on the lane ends the tutorial and starts the level.
    const Pathrift::Lane& lane = *Level().LevelLanes().front();
    scenario::TapLane(*host_, lane);
    EXPECT_EQ(scenario::RunningTutorial(), nullptr);
    EXPECT_FALSE(Active("Canvas/SafeArea/Tutorials/Tutorial_Level1"));
    EXPECT_TRUE(Base("EnemyBase0").CanSpawn());
    // Compares addresses: the selected lane has to be the very lane that was tapped, not just one
    // like it.
    EXPECT_EQ(Pathrift::GameManager::Instance()->SelectedLane(), &lane);
    EXPECT_TRUE(Find(std::string(kCards) + "Toggle_1").GetComponent<Skirmora::UIButton>()->IsEnabled());

    // Steps single frames and stops at the first enemy unit. The limit of 600 frames is 10
    // seconds, longer than the 7 second delay in the enemy's script.
    int frames = 0;
    while (frames < 60 * 10 && UnitsOf(Pathrift::UnitOwner::Enemy) == 0) {
        host_->Step(1.f / 60.f);
        ++frames;
    }
    EXPECT_GT(UnitsOf(Pathrift::UnitOwner::Enemy), 0) << "the enemy never started";

    // The pause button, switched back on with the tutorial's end, stops and restarts game time.
    Tap("Canvas/SafeArea/Screen_HUD/PauseBtn");
    // Frames go on while game time stands still, which is how the second tap can still reach the
    // button and resume the game.
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(Active("Canvas/SafeArea/Screen_HUD/PauseBtn/Paused"));
    EXPECT_FALSE(Active("Canvas/SafeArea/Screen_HUD/PauseBtn/Playing"));
    Tap("Canvas/SafeArea/Screen_HUD/PauseBtn");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(Active("Canvas/SafeArea/Screen_HUD/PauseBtn/Playing"));
    // The log was cleared before the main scene loaded, so this covers loading the scene as well
    // as everything played since.
    EXPECT_EQ(Complaints(), "");
}

// The whole loop by hand: the tutorial, cards until the enemy base falls, continue, the unit
// that level 2 unlocks, and level 2's start.
TEST_F(FirstLaunch, AWonLevelLeadsByTapsToTheNextWithItsNewUnit) {
    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    scenario::PlayTutorial(*host_);
    ASSERT_EQ(scenario::RunningTutorial(), nullptr);

    auto* ui = Skirmora::UIManager::Instance();
    // Asks the screen afresh at each call, so the loop below ends within a second of the level
    // being won.
    const auto victory = [&] { return ui->ScreensStage().levelCompleted->IsDisplayed(); };
    int taps = 0;
    // One card tap a second for at most 300 seconds. Seconds 0 and 1 use the first card, second 2
    // the other, and so on, so two of three taps go to the first card. Single taps are not
    // checked; only the victory counts.
    for (int second = 0; second < 300 && !victory(); ++second) {
        Tap(std::string(kCards) + (second % 3 == 2 ? "Toggle_1" : "Toggle_0"));
        ++taps;
        Seconds(1.f);
    }
    ASSERT_TRUE(victory()) << "level 1 not won after " << taps << " card taps";
    EXPECT_FALSE(ui->ScreensStage().levelFailed->IsDisplayed());

    Seconds(1.f);
    Tap("Canvas/SafeArea/Screen_Victory/BtnContinue");
    Seconds(2.f);
    EXPECT_TRUE(Active("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start"));
    EXPECT_FALSE(Active("Canvas/SafeArea/Screen_Victory"));
    EXPECT_EQ(Text("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/TxtLevel"), "Level 2");
    // Both checks are needed: the next level must be loaded and the won one unloaded, so that only
    // one of the two remains.
    ASSERT_NE(host_->Scenes().GetSceneByName("Level_2"), nullptr);
    EXPECT_EQ(host_->Scenes().GetSceneByName("Level_1"), nullptr);

    // The popup announces the runner and keeps the start button from a hasty tap.
    ASSERT_NE(scenario::OpenUnlockPopup(), nullptr);
    EXPECT_EQ(Text("Canvas/SafeArea/PopupUnlock/Panel/UnitName"), "Runner Unlocked!");
    // The start screen staying active shows that the popup caught this tap. The same tap after the
    // popup is dismissed starts the level.
    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    EXPECT_TRUE(Active("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start"));
    scenario::DismissUnlockPopup(*host_);
    ASSERT_EQ(scenario::OpenUnlockPopup(), nullptr);

    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    EXPECT_TRUE(Active("Canvas/SafeArea/Screen_HUD"));
    EXPECT_EQ(Text("Canvas/SafeArea/Screen_HUD/TxtLevel"), "Level 2");
    // Level 2 adds a third card to the two of level 1, and the fourth stays hidden.
    EXPECT_TRUE(Active(std::string(kCards) + "Toggle_2"));
    EXPECT_FALSE(Active(std::string(kCards) + "Toggle_3"));
    EXPECT_EQ(scenario::RunningTutorial(), nullptr);
    // Without a tutorial nothing holds the enemy back, so its base may spawn as soon as the level
    // starts.
    EXPECT_TRUE(Base("EnemyBase0").CanSpawn());
    EXPECT_EQ(Complaints(), "");
}

// A lost level: continue brings the same level back, and its tutorial runs again from step 0.
TEST_F(FirstLaunch, ALostLevelComesBackByTapsWithItsTutorial) {
    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    scenario::PlayTutorial(*host_);
    ASSERT_EQ(scenario::RunningTutorial(), nullptr);

    // An idle player loses level 1 after some 500 s; the cheat key R fails it at once.
    engine::Ref<Pathrift::LevelObjectives> lost(&Level());
    Seconds(5.f);
    // The key stays down for one whole frame, because the game has to see it pressed before it is
    // released.
    engine::Input::PressKey(engine::Key::R);
    host_->Step(1.f / 60.f);
    engine::Input::ReleaseKey(engine::Key::R);
    ASSERT_TRUE(Skirmora::UIManager::Instance()->ScreensStage().levelFailed->IsDisplayed());

    Seconds(1.f);
    Tap("Canvas/SafeArea/Screen_Defeat/BtnContinue");
    Seconds(2.f);
    EXPECT_TRUE(Active("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start"));
    EXPECT_EQ(Text("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/TxtLevel"), "Level 1");
    // Nothing new is unlocked by a defeat, so no popup stands before the start button.
    EXPECT_EQ(scenario::OpenUnlockPopup(), nullptr);
    ASSERT_NE(host_->Scenes().GetSceneByName("Level_1"), nullptr);
    // The old and the new level share the name Level_1, so the scene lookup above cannot tell them
    // apart. The reference turns null when the level it was taken from is destroyed, which proves
    // that a fresh one was loaded.
    EXPECT_EQ(lost, nullptr) << "the lost level was not unloaded";
    // The unit deployed during the tutorial must not carry over into the new attempt.
    EXPECT_EQ(UnitsOf(Pathrift::UnitOwner::Ally), 0);

    Tap("Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/Btn_Start");
    // Fetched anew, since the first tutorial ended before the defeat. It has to hold the enemy
    // again until its last step is done.
    const auto* tutorial = scenario::RunningTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStep(), 0);
    EXPECT_FALSE(Base("EnemyBase0").CanSpawn());
    scenario::PlayTutorial(*host_);
    EXPECT_EQ(scenario::RunningTutorial(), nullptr);
    EXPECT_TRUE(Base("EnemyBase0").CanSpawn());
    EXPECT_EQ(Complaints(), "");
}

}  // namespace
