/*
 * Plays the first lane level to its end without the main scene, to show that deploying soldiers
 * alone wins it. The fixture builds a small object tree by hand with the managers, the spawn
 * controller and the energy slider, on a host that steps without real time. The test then starts
 * the game and calls the controller whenever the energy covers a soldier's price, until the level
 * reports its end through the static events of the level manager. Game state outlives a host, so
 * it is reset before and after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/GameRegistration.h"
#include "game/lane/EnergySlider.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SceneManager.h"
#include "game/lane/SpawnController.h"

namespace {

// The first lane level of the real content, played headless by a player who deploys soldiers
// whenever the energy allows.
class LaneScenario : public ::testing::Test {
protected:
    // The folder has a fixed name, so whatever an earlier run left there is removed before the
    // host opens it. Otherwise an old save could start the test on a later level.
    void SetUp() override {
        saveDir_ = std::filesystem::temp_directory_path() / "pathrift-lane-scenario";
        std::filesystem::remove_all(saveDir_);
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, saveDir_, 0});
        host_->Scenes().CreateScene("Main");
        auto* managers = engine::CreateObject("Managers");
        managers->AddComponent<Pathrift::SceneManager>();
        controller = engine::CreateObject("Controller", managers)->AddComponent<Pathrift::SpawnController>();
        levels = managers->AddComponent<Pathrift::LevelManager>();
        auto* gameObject = engine::CreateObject("Game", managers);
        // The object stays inactive until its controller is set, so the game manager never becomes
        // active without one.
        gameObject->SetActive(false);
        game = gameObject->AddComponent<Pathrift::GameManager>();
        game->controller = controller;
        gameObject->SetActive(true);
        // The HUD's energy slider drives the regeneration; it shows nothing here.
        engine::CreateObject("Energy", managers)->AddComponent<Pathrift::EnergySlider>();
        // Clearing the log last limits the error count at the end of the test to what happens
        // after the setup.
        engine::Log::Clear();
    }
    void TearDown() override {
        // The host goes first, while the game state and the save folder it works with still exist.
        host_.reset();
        game::ResetGameState();
        std::filesystem::remove_all(saveDir_);
    }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Host> host_;
    Pathrift::GameManager* game = nullptr;
    Pathrift::LevelManager* levels = nullptr;
    Pathrift::SpawnController* controller = nullptr;
};

}  // namespace

TEST_F(LaneScenario, TheFirstLevelCanBeWonByDeployingSoldiers) {
    const auto* soldier = host_->Assets().Load<Pathrift::UnitData>("units/Swordsman");
    ASSERT_NE(soldier, nullptr);
    host_->StepFrames(3);
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    int completed = 0, failed = 0;
    Pathrift::LevelManager::OnLevelComplete.Add(engine::DelegateKey::Explicit(this), [&] { ++completed; });
    Pathrift::LevelManager::OnLevelFailed.Add(engine::DelegateKey::Explicit(this), [&] { ++failed; });
    game->StartGame();
    // The limit is 60 * 300 = 18000 steps of 1/60 second, or 300 seconds of game time. The loop
    // ends early on the first win or loss; at the limit both counters are still 0 and the check
    // for one completion fails.
    for (int frame = 0; frame < 60 * 300 && completed + failed == 0; ++frame) {
        // At most one soldier is requested per frame, and the energy is read afresh each time, so
        // a deployment that spends it holds back the next.
        if (Pathrift::GameManager::CurrentEnergy >= soldier->price) controller->Notify_SpawnUnit(*soldier);
        host_->Step(1 / 60.f);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    // Winning level 1 must also move the save on to level 2.
    EXPECT_EQ(Pathrift::SaveManager::currentSave.currentLevel, 2);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}
