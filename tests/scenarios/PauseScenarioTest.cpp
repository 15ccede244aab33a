// The battle HUD's pause, and a game played through taps alone, on the real content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/bots/TouchScreen.h"
#include "engine/core/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameRegistration.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/Unit.h"
#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// The real main scene in a host of its own, looked at and tapped as the runner does.
class MainScene {
public:
    // The host is built before this body runs, while the scene is loaded only after the types are
    // registered and the state is reset. Two frames then let the scene start, and the refresh
    // inside Frames gives the view its first look.
    explicit MainScene(const fs::path& saves) : host_({RealContent(), saves, 1}) {
        game::RegisterGameTypes();
        game::ResetGameState();
        loaded_ = host_.Scenes().LoadScene("Main");
        Frames(2);
    }
    // A constructor cannot use the fatal assertions, so the result is kept for the test to check
    // first.
    bool Loaded() const { return loaded_; }
    // The view is refreshed once, after the last step, so it shows the state at the end of the
    // stretch and nothing in between.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host_.Step(1.f / 60.f);
        view.Refresh();
    }
    // Taps and waits until `done` holds or the seconds have passed.
    template <class Done>
    bool Until(Done done, double seconds) {
        // Each round is six frames, a tenth of a second, so 30 seconds make 300 rounds or 1800
        // frames. The condition is asked before each round and once more at the end. Frames that
        // the condition itself runs by tapping come on top.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            if (done()) return true;
            Frames(6);
        }
        return done();
    }
    // A missing position means that there is no such button now, and the result is false without
    // any frame run. The position is a copy, so the refreshes around the tap cannot change it. The
    // frames afterwards let the game react before the view is read.
    bool Tap(std::optional<glm::vec2> at) {
        if (!at) return false;
        Frames(3);
        screen.Tap(*at);
        Frames(3);
        return true;
    }
    // Positions come in the order of the bases and of the units below them. The pause test
    // compares two such lists exactly, so a unit that appears, disappears or moves in between
    // makes them differ. Without a level the list is empty.
    std::vector<glm::vec3> UnitPositions() const {
        std::vector<glm::vec3> out;
        auto* level = view.Level();
        if (!level) return out;
        for (const auto& ref : level->levelBases)
            if (auto* base = ref.Get(); base && base->unitContainer)
                for (auto* unit : base->unitContainer->GetComponentsInChildren<Pathrift::Unit>())
                    out.push_back(unit->transform().Position());
        return out;
    }

    app::GameView view;
    app::TouchScreen screen;

private:
    engine::Host host_;
    bool loaded_ = false;
};

// The battle is brought to a state where time, positions and energy would all change, and is then
// paused. Game time and units must stand still for 180 frames while the energy keeps growing, and
// a second tap on the same button must set time going again.
TEST(PlayScenario, PausingStopsTheBattleWhileEnergyStillRegenerates) {
    if (auto missing = MissingLevel(2); !missing.empty()) GTEST_SKIP() << missing << " does not exist yet";
    testsupport::TempDir saves;
    // Level 2: past the first level's tutorial, whose hints may lie over the HUD.
    WriteSavedLevel(saves.Path(), 2);
    MainScene game(saves.Path());
    ASSERT_TRUE(game.Loaded());
    if (auto missing = game.view.WithoutTheirClass(false); !missing.empty())
        GTEST_SKIP() << "the main scene's screens stand in without their classes: " << missing;

    // Close the popup that announces the level's new unit, then press start.
    ASSERT_TRUE(game.Until(
        [&] {
            // The condition does work of its own: it taps the popup away whenever it is there. Tap
            // refreshes the view, so the line below already judges the screen after that tap.
            if (game.view.UnlockPopup()) game.Tap(game.view.UnlockPopup());
            return !game.view.UnlockPopup() && game.view.StartButton().has_value() && game.view.Level();
        },
        30));
    game.Tap(game.view.StartButton());
    ASSERT_TRUE(game.Until([&] { return game.view.PauseButton().has_value(); }, 5))
        << "no battle HUD after start";

    // Spend energy on a unit, so that regeneration has room, and let the battle run a little.
    ASSERT_TRUE(game.Until([&] { return game.view.Energy() == Pathrift::GameManager::MaxEnergy; }, 20));
    // One unit is enough, so the first affordable card is played and the loop is left at once.
    // Leaving also matters because the tap refreshes the view whose cards are being walked. If no
    // card can be played, the energy check below fails.
    for (const auto& card : game.view.Cards())
        if (auto at = game.view.CardTap(card); at && card.unit->price <= game.view.Energy()) {
            game.Tap(at);
            break;
        }
    game.Frames(60);
    ASSERT_LT(game.view.Energy(), Pathrift::GameManager::MaxEnergy) << "no unit was deployed";

    ASSERT_TRUE(game.Tap(game.view.PauseButton()));
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // These values are taken after the pause has taken hold, and time and positions are compared
    // for exact equality, as nothing may creep on.
    const double gameTime = engine::Time::Now();
    const int energy = game.view.Energy();
    const auto positions = game.UnitPositions();
    game.Frames(180);  // three seconds
    EXPECT_EQ(engine::Time::Now(), gameTime);
    EXPECT_EQ(game.UnitPositions(), positions);
    // At least two points must come back in the three seconds, unless the bar fills first: one
    // point below the maximum, only that one point is asked for.
    EXPECT_GE(game.view.Energy(), std::min(energy + 2, Pathrift::GameManager::MaxEnergy));

    ASSERT_TRUE(game.Tap(game.view.PauseButton()));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    game.Frames(30);
    EXPECT_GT(engine::Time::Now(), gameTime);
}

TEST(PlayScenario, GreedyWinsLevelOneThroughTapsAlone) {
    if (auto missing = MissingLevel(1); !missing.empty()) GTEST_SKIP() << missing << " does not exist yet";
    testsupport::TempDir saves;
    {
        // The block ends this host before the runner starts on the same save folder, so the two
        // never work side by side.
        MainScene game(saves.Path());
        ASSERT_TRUE(game.Loaded());
        game.Frames(60);
        if (auto missing = game.view.WithoutTheirClass(); !missing.empty())
            GTEST_SKIP() << "the main scene's screens stand in without their classes: " << missing;
    }
    auto options = Options(saves.Path(), "greedy", 1);
    // With the fallback off, the player has to get through by tapping, and the list of fallbacks
    // must come out empty.
    options.allowFallback = false;
    options.maxGameMinutes = 5;
    app::PlayRunner runner(options);
    const auto summary = runner.Run();
    EXPECT_EQ(summary.failure, "");
    EXPECT_TRUE(summary.fallbacks.empty());
    ASSERT_EQ(summary.levels.size(), 1u);
    EXPECT_EQ(summary.levels[0].result, "victory");
}

}  // namespace
