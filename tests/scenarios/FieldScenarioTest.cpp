/*
 * Fights one field battle on the real content inside the test process, moving time on by stepping
 * frames. The fixture builds a main scene with the manager and the unit catalogue, then loads the
 * first level beside it. The test lets the enemy act first, spawns allied tanks and steps until
 * the level reports its win, then looks at the bases, the save and the log. Game state and log
 * belong to the process, not to the host, so the fixture resets the state around each test and
 * clears the log before the level loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/GameRegistration.h"
#include "game/field/FieldLevel.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitDataBase.h"
#include "game/units/field/BattleHelper.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitFactory.h"
#include "support/TempDir.h"

namespace {

// Joins the entries of exactly this level, one to a line. Comparing the result with an empty
// string makes a failing check print the messages themselves.
std::string Logged(engine::LogLevel level) {
    std::string out;
    for (const auto& e : engine::Log::Entries())
        if (e.level == level) out += e.text + "\n";
    return out;
}

// The first field level of the real content beside a main scene holding the field game manager
// and the catalogue of the field units.
class FieldScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, save_.Path(), 0});
        host_->Scenes().CreateScene("Main");
        auto* managers = engine::CreateObject("Managers");
        // The object stays inactive while its components are added and filled in, so nothing that
        // runs on activation meets a manager without its economy or a half-filled catalogue.
        managers->SetActive(false);
        manager = managers->AddComponent<Skirmora::GameManager>();
        manager->economySO = host_->Assets().Load<Skirmora::EconomySO>("field/Economy");
        auto* catalogue = managers->AddComponent<Skirmora::UnitDataBase>();
        for (const char* name : {"Rifleman", "Tank", "Drone", "Sentry", "Marksman", "Grenadier"})
            catalogue->unitDataList.push_back(
                host_->Assets().Load<Skirmora::Units::UnitData>(std::string("field/units/") + name));
        managers->SetActive(true);
        engine::Log::Clear();
        ASSERT_TRUE(host_->Scenes().LoadScene("Field_1"));
        host_->StepFrames(2);
        // A scene that failed to load leaves this null, and the test then prints the logged errors
        // instead of crashing here. The level component is expected on the scene's first root.
        level = host_->Scenes().GetSceneByName("Field_1")
                    ? host_->Scenes()
                          .GetSceneByName("Field_1")
                          ->Roots()
                          .front()
                          ->GetComponent<Skirmora::Leveldesign::FieldLevel>()
                    : nullptr;
    }
    void TearDown() override {
        // The host goes first, so its scenes are taken down before the game state they use is
        // reset.
        host_.reset();
        game::ResetGameState();
    }
    // Searches below the level's first root and gives null for an unknown name, so callers check
    // before use.
    Skirmora::Leveldesign::MilitaryBase* Base(const std::string& name) {
        auto* t = host_->Scenes().GetSceneByName("Field_1")->Roots().front()->transform().Find(name);
        return t ? t->sceneObject().GetComponent<Skirmora::Leveldesign::MilitaryBase>() : nullptr;
    }

    testsupport::TempDir save_;
    std::unique_ptr<engine::Host> host_;
    Skirmora::GameManager* manager = nullptr;
    Skirmora::Leveldesign::FieldLevel* level = nullptr;
};

}  // namespace

TEST_F(FieldScenario, TheOutpostDefendsItselfAndTanksSentToItTakeItAndTheLevel) {
    ASSERT_NE(level, nullptr) << Logged(engine::LogLevel::Error);
    auto* home = Base("Home");
    auto* outpost = Base("Outpost");
    ASSERT_TRUE(home && outpost);
    EXPECT_EQ(home->owner, Skirmora::UnitOwner::Ally);
    EXPECT_EQ(outpost->owner, Skirmora::UnitOwner::Enemy);
    ASSERT_TRUE(outpost->militaryBaseTurret);
    EXPECT_EQ(outpost->militaryBaseTurret->GetOwner(), Skirmora::UnitOwner::Enemy);

    manager->StartGame();
    // 720 frames, which is 12 seconds at 60 frames a second.
    host_->StepFrames(60 * 12);
    EXPECT_GT(Skirmora::Units::BattleHelper::EnemyCounter(), 0);  // the outpost's riflemen came out
    EXPECT_EQ(home->owner, Skirmora::UnitOwner::Ally);

    // The counter's address doubles as the handler's key. Counting instead of setting a flag also
    // catches a win reported twice within the last batch of frames.
    int won = 0;
    Skirmora::Leveldesign::FieldLevel::OnLevelWon.Add(engine::DelegateKey::Explicit(&won),
                                                      [&won](Skirmora::Leveldesign::FieldLevel*) { ++won; });
    // The level lies where its root is, away from the lane battle's ground.
    const glm::vec3 origin = level->transform().Position();
    // Eight tanks in a row 1.8 apart, from x = -6 to -6 + 1.8 * 7 = 6.6, all at z = 16 from the
    // level's origin.
    for (int i = 0; i < 8; ++i)
        Skirmora::Units::UnitFactory::Spawn("Tank",
                                            origin + glm::vec3(-6.f + 1.8f * static_cast<float>(i), 0, 16),
                                            glm::quat(1, 0, 0, 0), Skirmora::UnitOwner::Ally);
    // Steps one second at a time for at most 120 seconds and stops after the batch in which the
    // win arrives, so a stalled battle fails the next check instead of running forever.
    for (int s = 0; s < 120 && !won; ++s) host_->StepFrames(60);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(outpost->owner, Skirmora::UnitOwner::Ally);
    // Winning level 1 moves the save on to level 2.
    EXPECT_EQ(Skirmora::SaveManager::currentSave.currentLevel, 2);
    EXPECT_EQ(Logged(engine::LogLevel::Error), "");
    EXPECT_EQ(Logged(engine::LogLevel::Warning), "");
}
