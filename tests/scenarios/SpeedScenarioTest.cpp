// The battle HUD's speed switch on the real content, tapped by the built-in players.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

int StoredSpeed(const fs::path& saves) {
    engine::SaveStore::SetDirectory(saves);
    auto record = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                  Pathrift::SaveManager::fileName);
    engine::SaveStore::SetDirectory({});
    return record ? record->gameSpeed : 0;
}

// The speeds the game ran at, frame by frame, and the result of the one level played.
struct SpeedRun {
    std::set<int> speeds;
    std::string result;
};
SpeedRun Play(const fs::path& saves, int speed) {
    auto options = Options(saves, "greedy", 1);
    options.speed = speed;
    app::PlayRunner runner(options);
    SpeedRun run;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&run),
                          [&] { run.speeds.insert(engine::Time::StepsPerFrame()); });
    const auto summary = runner.Run();
    EXPECT_EQ(summary.failure, "");
    EXPECT_TRUE(summary.fallbacks.empty());
    if (!summary.levels.empty()) run.result = summary.levels.front().result;
    return run;
}

TEST(SpeedScenario, ThePlayerTapsFourTimesSpeedAndTheNextRunStartsItsBattleThere) {
    ASSERT_TRUE(MissingLevel(1).empty());
    testsupport::TempDir saves;
    const auto fast = Play(saves.Path(), 4);
    EXPECT_EQ(fast.result, "victory");
    // ×1 on the start and result screens, ×4 in the battle once tapped up (through ×2).
    EXPECT_EQ(fast.speeds, (std::set<int>{1, 2, 4}));
    EXPECT_EQ(StoredSpeed(saves.Path()), 4);

    // Left alone, the switch keeps the saved speed.
    const auto kept = Play(saves.Path(), 0);
    EXPECT_EQ(kept.speeds, (std::set<int>{1, 4}));
    EXPECT_EQ(StoredSpeed(saves.Path()), 4);
}

}  // namespace
