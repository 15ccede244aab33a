/*
 * Checks two feedback services by what they record: haptic presets with their frame, and floating
 * numbers that rise and expire on unscaled time.
 */
#include <gtest/gtest.h>

#include "engine/core/History.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/services/FloatingNumbers.h"
#include "engine/services/Haptics.h"

TEST(Haptics, RecordsEveryPresetInOrder) {
    engine::Host host;
    auto& haptics = host.System<engine::Haptics>();
    // Moves the frame count on from its starting value before playing, so the recorded frame is
    // checked against a running host.
    host.Step(1.f / 60.f);
    haptics.Play(engine::HapticPreset::MediumImpact);
    haptics.Play(engine::HapticPreset::Failure);
    haptics.Play(engine::HapticPreset::MediumImpact);
    ASSERT_EQ(haptics.Played().size(), 3u);
    EXPECT_EQ(haptics.Played()[1].preset, engine::HapticPreset::Failure);
    EXPECT_EQ(haptics.Played()[0].frame, engine::Time::FrameCount());
    EXPECT_EQ(haptics.Count(engine::HapticPreset::MediumImpact), 2);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 0);
}

// A long run must not grow the record without end; the newest entries are the ones kept.
TEST(Haptics, TheRecordKeepsTheNewestAndStaysBounded) {
    engine::Host host;
    auto& haptics = host.System<engine::Haptics>();
    const std::size_t plays = 5 * engine::kHistoryKeep + 3;
    // Only the last play is Success, which marks the newest entry for the check at the end.
    for (std::size_t i = 0; i < plays; ++i)
        haptics.Play(i + 1 == plays ? engine::HapticPreset::Success : engine::HapticPreset::Selection);
    // The size may vary between one and two times kHistoryKeep, so callers can count on the newest
    // kHistoryKeep entries but not on an exact length.
    EXPECT_GE(haptics.Played().size(), engine::kHistoryKeep);
    EXPECT_LE(haptics.Played().size(), 2 * engine::kHistoryKeep);
    EXPECT_EQ(haptics.Played().back().preset, engine::HapticPreset::Success);
}

TEST(FloatingNumbers, SpawnFormatsRisesAndExpiresOnRealTime) {
    engine::Host host;
    engine::FloatingNumberStyle energy;
    energy.name = "energy";
    energy.lifetime = 0.5f;
    energy.riseSpeed = 2.f;
    auto& numbers = host.System<engine::FloatingNumbers>();
    auto n = numbers.Spawn(&energy, 3.f, {1, 0, 0});
    EXPECT_EQ(n.text, "+3");
    // A null style is allowed and falls back to the one named default.
    EXPECT_EQ(numbers.Spawn(nullptr, 2.5f, {}).style, "default");

    // Game time stands still from here on, so any rise or expiry must come from real time.
    engine::Time::SetTimeScale(0.f);
    host.StepFrames(15, 1.f / 60.f);
    ASSERT_EQ(numbers.Active().size(), 2u);
    // 15 frames of 1/60 s are 0.25 s, and at a speed of 2 the number rises 0.5.
    EXPECT_NEAR(numbers.Active()[0].position.y, 0.5f, 1e-3f);
    // 35 frames in total are about 0.58 s, past the 0.5 s lifetime of energy.
    host.StepFrames(20, 1.f / 60.f);
    ASSERT_EQ(numbers.Active().size(), 1u);  // the default style lives 1 s
    EXPECT_EQ(numbers.Active()[0].style, "default");
    // Expired numbers leave Active but stay in the Spawned record.
    EXPECT_EQ(numbers.Spawned().size(), 2u);
}
