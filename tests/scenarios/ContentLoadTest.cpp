/*
 * Loads the shipped content for one level at a time and plays it the way a player would, through
 * taps on the real screens. The fixture writes a save that names the level, then starts a host on
 * it, and loading the main scene brings in that level's own scene. The test goes from layout
 * checks through the popup, start screen and tutorial to lane selection, enemy spawns and the
 * player's deployments. Each stage relies on the one before, and the error log is gathered over
 * the whole run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/Display.h"
#include "engine/spline/Spline.h"
#include "game/GameRegistration.h"
#include "game/lane/GameManager.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SpawnController.h"
#include "game/ui/Screen_HUD.h"
#include "game/ui/Screen_Start.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/Unit.h"
#include "game/units/lane/UnitData.h"
#include "scenarios/ScenarioTaps.h"
#include "support/TempDir.h"

namespace {

// Joins the error texts so that a failed comparison with the empty string prints what went wrong.
std::string ErrorsLogged() {
    std::string out;
    for (const auto& e : engine::Log::Entries())
        if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

// The depth test matters because a point behind the camera can still project to coordinates inside
// the display.
bool OnScreen(const glm::vec3& world) {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return p.z > 0.f && p.x >= 0.f && p.y >= 0.f && p.x <= static_cast<float>(engine::Display::Width()) &&
           p.y <= static_cast<float>(engine::Display::Height());
}

// The real main scene on a save at the given level: the level manager loads that level's scene.
class ContentLoad : public ::testing::TestWithParam<int> {
protected:
    // The save is written before the host is created, so the level is in place for whatever reads
    // it. The doubled braces are fmt escapes for literal ones. Clearing the log last leaves only
    // messages from the scene load onwards for the test to judge.
    void SetUp() override {
        save_.Write("GameSaveDatas.json",
                    fmt::format(R"({{"GameSaveDatas": {{"Pathrift.GameSaveData": {{"currentLevel": {}}}}}}})",
                                GetParam()));
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, save_.Path(), 0});
        engine::Log::Clear();
    }
    // The host goes first, so its scenes are gone before the game state they use is reset.
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
    }

    testsupport::TempDir save_;
    std::unique_ptr<engine::Host> host_;
};

TEST_P(ContentLoad, LevelFitsTheViewAndPlaysWithoutErrors) {
    const int level = GetParam();
    ASSERT_TRUE(host_->Scenes().LoadScene("Main"));
    host_->StepFrames(3);
    auto* levels = Pathrift::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->CurrentLevel(), nullptr) << ErrorsLogged();
    ASSERT_NE(host_->Scenes().GetSceneByName(fmt::format("Level_{}", level)), nullptr);
    const auto& objectives = *levels->CurrentLevel();
    ASSERT_FALSE(objectives.EnemyBases().empty());
    EXPECT_EQ(objectives.LevelLanes().size(), objectives.EnemyBases().size());
    EXPECT_EQ(objectives.isTutorialLevel, level == 1);

    // Every base and lane point is in the portrait camera's view.
    for (const auto& base : objectives.levelBases)
        EXPECT_TRUE(OnScreen(base->Position())) << base->sceneObject().Name();
    // Only the spline's points are checked, not the curve between them.
    for (const auto& lane : objectives.LevelLanes())
        for (std::size_t i = 0; i < lane->Spline()->PointCount(); ++i)
            EXPECT_TRUE(OnScreen(lane->Spline()->Point(i))) << lane->sceneObject().Name() << " point " << i;

    // The player starts the battle from the start screen, after the unlock popup of a level
    // that brings a new unit, and plays the tutorial of a tutorial level.
    auto* game = Pathrift::GameManager::Instance();
    // A popup is expected only above level 1, so units that are available from the start do not
    // count as new.
    bool unlocksUnit = false;
    for (const auto* unit : game->DeckUnits()) unlocksUnit |= level > 1 && unit->unlockLevel == level;
    EXPECT_EQ(scenario::OpenUnlockPopup() != nullptr, unlocksUnit);
    scenario::DismissUnlockPopup(*host_);
    EXPECT_EQ(scenario::OpenUnlockPopup(), nullptr);
    auto* start = Skirmora::UIManager::Instance()->ScreensStage().startScreen.Get();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->StartButton(), nullptr);
    scenario::TapControl(*host_, *start->StartButton());
    ASSERT_TRUE(Skirmora::UIManager::Instance()->ScreensStage().hudScreen->IsDisplayed());
    scenario::PlayTutorial(*host_);
    EXPECT_EQ(scenario::RunningTutorial(), nullptr);

    // Tapping the middle of a lane selects it, so the tap surfaces lie under the lanes on screen.
    for (const auto& lane : objectives.LevelLanes()) {
        // Each tap must move the selection to its own lane, so a surface that covers a neighbour's
        // lane shows up here.
        scenario::TapLane(*host_, *lane);
        EXPECT_EQ(game->SelectedLane(), lane.Get()) << lane->sceneObject().Name();
    }

    // The enemy scripts send their first units while the player waits...
    auto enemies = [&] {
        // Counts the enemy units now under the level object, not those spawned so far.
        int n = 0;
        for (auto* u : objectives.sceneObject().GetComponentsInChildren<Pathrift::Unit>())
            n += u->GetOwner() == Pathrift::UnitOwner::Enemy;
        return n;
    };
    int enemiesSeen = 0;
    // Waits at most 600 steps of 1/60 s, which is 10 s of game time, and stops at the first enemy.
    for (int frame = 0; frame < 600 && enemiesSeen == 0; ++frame) {
        host_->Step(1.f / 60.f);
        enemiesSeen = enemies();
    }
    EXPECT_GT(enemiesSeen, 0) << "no enemy spawned";

    // ...then the player deploys each unlocked deck unit in turn.
    std::vector<const Pathrift::UnitData*> unlocked;
    for (const auto* unit : game->DeckUnits())
        if (unit->unlockLevel <= level) unlocked.push_back(unit);
    ASSERT_FALSE(unlocked.empty());
    // Counts accepted deployments and also picks the unit to try, so a unit that is refused or too
    // dear is tried again before the next one gets its turn.
    std::size_t next = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const auto& unit = *unlocked[next % unlocked.size()];
        // One attempt every 45 frames, or 0.75 s, makes 14 attempts in 600 frames. The energy
        // check comes first, so the controller is not asked for a unit that cannot be paid for.
        if (frame % 45 == 0 && Pathrift::GameManager::CurrentEnergy >= unit.price &&
            Pathrift::SpawnController::Instance()->Notify_SpawnUnit(unit))
            ++next;
        host_->Step(1.f / 60.f);
    }
    EXPECT_GE(next, 2u) << "the player's units were refused";
    EXPECT_EQ(ErrorsLogged(), "");
}

// Range excludes its end, so levels 1 to 8 are run.
INSTANTIATE_TEST_SUITE_P(Levels, ContentLoad, ::testing::Range(1, 9));

}  // namespace
