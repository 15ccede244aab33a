/*
 * Gives tests a host with the fixture's main scene loaded, a level ready to start and an observer
 * to hand to a tracker. Game state is reset on both sides of a test because it outlives the host.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "app/play/BattleObserver.h"
#include "engine/core/Host.h"
#include "engine/core/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "support/TempDir.h"

namespace playtest {

// The runner fixture's main scene (managers and levels, no screens) with its first level loaded.
class RunnerGame : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes();
        game::ResetGameState();
        ASSERT_TRUE(host.Scenes().LoadScene("Main"));
        host.StepFrames(3);
        ASSERT_NE(Level(), nullptr);
    }
    void TearDown() override { game::ResetGameState(); }

    static Pathrift::LevelObjectives* Level() {
        auto* levels = Pathrift::LevelManager::Instance();
        return levels ? levels->CurrentLevel() : nullptr;
    }
    // Adding 0.5 rounds to the nearest frame at 60 per second: 2 s gives 120.5, cut to 120.
    void Seconds(double s) { host.StepFrames(static_cast<int>(s * 60 + 0.5)); }

    // Declaration order matters: host is built from the path of saves, and observer is fetched
    // from host.
    testsupport::TempDir saves;
    engine::Host host{{std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "runner/content", saves.Path(), 1}};
    app::BattleObserver& observer = host.System<app::BattleObserver>();
};

}  // namespace playtest
