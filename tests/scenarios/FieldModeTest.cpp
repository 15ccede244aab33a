// The field mode in the real main scene: getting there by taps, deploying, the level end.
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "app/bots/FieldGameView.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/GameRegistration.h"
#include "game/field/FieldDeployController.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/lane/Screen_Victory.h"
#include "game/ui/Screen_FieldHUD.h"
#include "game/ui/Screen_FieldStart.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/TabsManager.h"
#include "game/ui/UIManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"
#include "support/TempDir.h"

namespace {

using Skirmora::GameManager;
using Skirmora::Controller::FieldDeployController;
using Skirmora::Leveldesign::FieldLevelManager;

// Runs the main scene on an empty save directory, with a fresh host for each test. The helpers act
// on whatever is on screen, so each has to be called when its screen is showing.
class FieldMode : public ::testing::Test {
protected:
    // The game types are registered before the scene that uses them is loaded. Half a second lets
    // the start screen come up, and the log is cleared after that, so error counts cover the test
    // body only.
    void SetUp() override {
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ =
            std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, saves_.Path(), 1});
        ASSERT_TRUE(host_->Scenes().LoadScene("Main"));
        Seconds(0.5);
        engine::Log::Clear();
    }
    // The host is destroyed before the reset, so no scene object is left using the state that is
    // being cleared.
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
    }
    // Converts to whole frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product just under a whole number does not lose one.
    void Seconds(double s) { host_->StepFrames(static_cast<int>(s * 60 + 0.5)); }
    // A failed ASSERT leaves only this helper, not the test that called it, so later steps still
    // run and may fail as a result. The three frames give the press and the release time to reach
    // the game.
    void Tap(std::optional<glm::vec2> at) {
        ASSERT_TRUE(at) << "nothing to tap";
        engine::Input::Tap(*at);
        host_->StepFrames(3);
    }
    // Refreshes on each call, so positions match the current frame. The same view object is
    // returned every time, and references taken from it can change with the next call.
    app::FieldGameView& View() {
        view_.Refresh();
        return view_;
    }
    // From the lane start screen to a running battle on the field level, through taps.
    void EnterAndStart() {
        Tap(View().FieldButton());
        Seconds(0.5);
        ASSERT_TRUE(View().FieldStartShown());
        Tap(View().StartButton());
        Seconds(0.5);
        ASSERT_TRUE(FieldLevelManager::Instance()->InBattle());
    }
    // Looks the base up by its name under the current level, so a level must be loaded. Returns
    // null if there is no such child or it is not a base.
    Skirmora::Leveldesign::MilitaryBase* Base(const char* name) {
        auto* level = FieldLevelManager::Instance()->CurrentLevel();
        auto* t = level->transform().Find(name);
        return t ? t->sceneObject().GetComponent<Skirmora::Leveldesign::MilitaryBase>() : nullptr;
    }
    // Adds the level's position only, so x and z are offsets from the level's origin along the
    // world axes.
    glm::vec3 Local(float x, float z) {
        return FieldLevelManager::Instance()->CurrentLevel()->transform().Position() + glm::vec3(x, 0, z);
    }

    testsupport::TempDir saves_;
    std::unique_ptr<engine::Host> host_;
    app::FieldGameView view_;
};

}  // namespace

TEST_F(FieldMode, TapsLeadFromTheLaneStartScreenToAFieldBattleAndBack) {
    auto* manager = FieldLevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->InFieldMode());
    Tap(View().FieldButton());
    Seconds(0.5);
    EXPECT_TRUE(manager->InFieldMode());
    // The first field level is loaded as a scene of its own, beside the main one.
    EXPECT_EQ(manager->LoadedScene(), "Field_1");
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_TRUE(View().FieldStartShown());
    // Back to the lanes (as the LANES button goes: through the tab bar's stage page), and in again.
    auto* tabs = Skirmora::TabsManager::Instance();
    ASSERT_NE(tabs, nullptr);
    tabs->DisplayTabScreen(*tabs->ScreensTabs().stageScreen.Get(), false);
    Seconds(1.0);
    EXPECT_FALSE(manager->InFieldMode());
    // Leaving the mode also unloads the level's scene, so entering again starts from a new one.
    EXPECT_EQ(host_->Scenes().GetSceneByName("Field_1"), nullptr);
    EXPECT_TRUE(View().FieldButton());
    Tap(View().FieldButton());
    Seconds(0.5);
    Tap(View().StartButton());
    Seconds(0.5);
    EXPECT_TRUE(manager->InBattle());
    EXPECT_TRUE(View().HudShown());
    // The call has no effect while a battle runs, and the mode stays on.
    manager->LeaveFieldMode();  // not during a battle
    EXPECT_TRUE(manager->InFieldMode());
    // The deck's cards, the first selected; a tap selects another.
    const auto& cards = View().Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].unit->unitName, "Rifleman");
    EXPECT_TRUE(cards[0].selected);
    Tap(cards[1].tap);
    EXPECT_EQ(FieldDeployController::Instance()->Selected()->unitName, "Tank");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(FieldMode, DeploymentIsRefusedOffTheFieldNearEnemyBasesWithoutEnergyAndWhilePaused) {
    auto* controller = FieldDeployController::Instance();
    // Before any battle the answer is the same wherever the point lies.
    EXPECT_EQ(controller->RefusalAt(glm::vec3(0.f)), "no battle is under way");
    EnterAndStart();
    const glm::vec3 outpost = Base("Outpost")->Position();
    struct Case {
        glm::vec3 at;
        const char* refusal;
    };
    // The two outpost cases bracket the edge of its zone: 8.5 units away is refused and 9.5 is
    // allowed. An empty text means the spot is accepted.
    for (const Case& c : {Case{Local(0, -10), ""}, Case{Local(40, 0), "off the field"},
                          Case{outpost + glm::vec3(0, 0, -8.5f), "inside an enemy base's zone"},
                          Case{outpost + glm::vec3(0, 0, -9.5f), ""}})
        EXPECT_EQ(controller->RefusalAt(c.at), c.refusal);
    // 5 is below the selected rifleman's price of 10, so a spot that was accepted above is now
    // refused.
    GameManager::CurrentEnergy = 5;
    EXPECT_EQ(controller->RefusalAt(Local(0, -10)), "not enough energy");
    // Full energy again, so that the pause is the only reason left to refuse.
    GameManager::CurrentEnergy = GameManager::MaxEnergy;
    Skirmora::GameHelper::PauseGame(true, 0.f, {});
    EXPECT_EQ(controller->RefusalAt(Local(0, -10)), "the game is paused");
    Skirmora::GameHelper::PauseGame(false, 0.f, {});
}

TEST_F(FieldMode, ATapDeploysAndPaysAndTheUnitSetsOffForTheNearestEnemyBase) {
    EnterAndStart();
    auto* controller = FieldDeployController::Instance();
    std::vector<Skirmora::Units::Unit*> deployed;
    FieldDeployController::OnDeployed.Add(engine::DelegateKey::Explicit(&deployed),
                                          [&](Skirmora::Units::Unit* u) { deployed.push_back(u); });
    GameManager::CurrentEnergy = 50;
    const glm::vec3 at = Local(0, -8);
    auto screen = View().ScreenOf(at);
    // Goes through the screen, so this also covers the way from a touch back to a point on the
    // field.
    Tap(screen);
    ASSERT_EQ(deployed.size(), 1u);
    EXPECT_EQ(deployed[0]->Data()->unitName, "Rifleman");
    // The unit has already had a few frames to move since the tap, hence the half unit of
    // tolerance.
    EXPECT_LT(glm::distance(deployed[0]->Position(), at), 0.5f);
    EXPECT_LE(GameManager::CurrentEnergy, 50 - 10 + 1);  // paid, give or take the refill of 3 frames
    const glm::vec3 start = deployed[0]->Position();
    Seconds(2);
    const glm::vec3 toward = Base("Outpost")->Position() - start;
    // The dot product measures only progress in the outpost's direction: the unit must come more
    // than 2 units closer along that line in 2 seconds, and sideways movement does not count.
    EXPECT_GT(glm::dot(deployed[0]->Position() - start, glm::normalize(toward)), 2.f);
    // A tap the rules refuse deploys nothing and costs nothing.
    GameManager::CurrentEnergy = 50;
    // 6 units from the outpost is well inside the zone that refuses at 8.5.
    Tap(View().ScreenOf(Base("Outpost")->Position() + glm::vec3(0, 0, -6)));
    EXPECT_EQ(deployed.size(), 1u);
    // Refilling can only raise the energy, so a value under 50 would mean the refused tap was
    // charged.
    EXPECT_GE(GameManager::CurrentEnergy, 50);
    (void)controller;
}

TEST_F(FieldMode, ADragLaysAColumnWhileTheEnergyLasts) {
    EnterAndStart();
    int deployed = 0;
    FieldDeployController::OnDeployed.Add(engine::DelegateKey::Explicit(&deployed),
                                          [&](Skirmora::Units::Unit*) { ++deployed; });
    // Four at 10 each leave 5, and the refill during the 23 frames of the drag must not reach the
    // price of a fifth.
    GameManager::CurrentEnergy = 45;  // four riflemen's worth, and a bit
    auto from = View().ScreenOf(Local(-12, -12));
    auto to = View().ScreenOf(Local(12, -12));
    ASSERT_TRUE(from && to);
    engine::Input::TouchBegin(0, *from);
    host_->StepFrames(1);
    // Twenty even steps over 24 units of field move the finger about 1.2 units per frame, so the
    // path is sampled finely, as with a real finger.
    for (int i = 1; i <= 20; ++i) {
        engine::Input::TouchMove(0, *from + (*to - *from) * (static_cast<float>(i) / 20.f));
        host_->StepFrames(1);
    }
    engine::Input::TouchEnd(0, *to);
    host_->StepFrames(2);
    // The energy ends the column, not the length of the drag.
    EXPECT_EQ(deployed, 4);
    // Spaced along the path, as far apart as the controller asks.
    std::vector<glm::vec3> at;
    // The search covers every unit under the manager, so the filter narrows it to spawned allied
    // units of an equippable kind, and the count of 4 below confirms that these are the deployed
    // ones.
    for (auto* u : GameManager::Instance()->sceneObject().GetComponentsInChildren<Skirmora::Units::Unit>())
        if (u->IsSpawned() && u->GetOwner() == Skirmora::UnitOwner::Ally && u->Data()->isEquippable)
            at.push_back(u->Position());
    ASSERT_EQ(at.size(), 4u);
    // Compares each pair once. The 0.2 allows for the units having walked a little since they were
    // placed.
    for (std::size_t i = 0; i < at.size(); ++i)
        for (std::size_t j = i + 1; j < at.size(); ++j)
            EXPECT_GE(glm::distance(at[i], at[j]), FieldDeployController::Instance()->strokeSpacing - 0.2f);
}

TEST_F(FieldMode, TheLevelEndShowsTheFieldScreenAndContinueBringsTheNextLevel) {
    auto* ui = Skirmora::UIManager::Instance();
    // Out of the field mode the lane's result screen is the level-end screen.
    ui->DisplayLevelCompleteScreen(5, 1);
    host_->StepFrames(1);
    EXPECT_TRUE(ui->ScreensStage().levelCompleted->sceneObject().ActiveInHierarchy());
    // EnterAndStart taps its way in from the lane start screen, so that screen has to be showing
    // again.
    ui->DisplayStageScreen(*ui->ScreensStage().startScreen.Get());
    Seconds(0.5);
    EnterAndStart();
    // Taking the outpost wins the level: the field level-end screen with the reward and the card.
    auto* outpost = Base("Outpost");
    // Damage equal to the remaining health takes the base at once, without waiting for units to
    // fight.
    outpost->TakeDamage(outpost->CurrentHealth());
    host_->StepFrames(2);
    auto* end = ui->fieldLevelCompleted.Get();
    ASSERT_TRUE(View().LevelEndShown());
    ASSERT_TRUE(end && end->IsDisplayed());
    // Only one of the two result screens may be up, and the mode decides which.
    EXPECT_FALSE(ui->ScreensStage().levelCompleted->sceneObject().ActiveInHierarchy());
    EXPECT_EQ(end->LevelCoinsWon(), 5);
    EXPECT_EQ(end->LevelGemWon(), 1);
    Seconds(1.0);
    Tap(View().ContinueButton());
    Seconds(0.5);
    // Continue replaces the finished level's scene with the next one and stops at its start
    // screen, so the next battle does not begin by itself.
    EXPECT_EQ(FieldLevelManager::Instance()->LoadedScene(), "Field_2");
    EXPECT_EQ(host_->Scenes().GetSceneByName("Field_1"), nullptr);
    EXPECT_TRUE(View().FieldStartShown());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(FieldMode, EnergyRefillsAtTheFieldRateDuringABattleOnly) {
    GameManager::CurrentEnergy = 0;
    // Two seconds on the lane start screen must add nothing.
    Seconds(2);
    EXPECT_EQ(GameManager::CurrentEnergy, 0);
    EnterAndStart();
    // Set to zero again because the battle has already run for half a second inside EnterAndStart.
    GameManager::CurrentEnergy = 0;
    Seconds(2);
    // The tolerance of 1 covers energy that is added in whole steps or a frame early or late.
    EXPECT_NEAR(GameManager::CurrentEnergy, 2 * GameManager::ENERGY_PER_SECOND_PLAYER, 1.0);
}
