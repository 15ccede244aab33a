/*
 * Drives the haptics manager through its public calls and reads the result from the engine's
 * haptics device, which keeps a list of the presets played. The fixture writes the vibration flag
 * into the static save record, creates the component and runs one frame, so a test starts with a
 * manager past its first run. From there the tests cover the preset behind each call, the stored
 * flag, and the timing of the continuous pulse.
 */
#include "game/kit/HapticManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/field/SaveManager.h"

namespace {

using engine::HapticPreset;
using Skirmora::HapticManager;
using Skirmora::SaveManager;

class HapticManagerTest : public gametest::GameTest {
protected:
    // The manager after its first run, with the record's flag as given.
    HapticManager& Manager(bool vibrationsEnabled) {
        // The flag must be in the record before the component exists, so that the manager's first
        // run already sees it.
        SaveManager::currentSave.vibrationsEnabled = vibrationsEnabled;
        auto* m = engine::CreateObject("Haptics")->AddComponent<HapticManager>();
        host().Step(kFrame);
        return *m;
    }
    engine::Haptics& Device() { return engine::Host::Current().System<engine::Haptics>(); }
    static constexpr float kFrame = 0.125f;
};

// Pairs a member function with the preset it should send, so one loop can cover the four calls.
struct PlayCase {
    void (HapticManager::*play)();
    HapticPreset preset;
};
const PlayCase kPlays[] = {
    {&HapticManager::PlaySimpleHaptic, HapticPreset::MediumImpact},
    {&HapticManager::PlaySuccessHaptic, HapticPreset::Success},
    {&HapticManager::PlayFailHaptic, HapticPreset::Failure},
    {&HapticManager::PlaySelectionHaptic, HapticPreset::Selection},
};

}  // namespace

TEST_F(HapticManagerTest, EachCallPlaysItsPresetOnlyWhileTheRecordAllowsIt) {
    for (bool enabled : {true, false}) {
        HapticManager& m = Manager(enabled);
        for (const PlayCase& c : kPlays) {
            // Clearing first makes the size below count this one call, and index 0 is then its
            // entry.
            Device().Clear();
            (m.*c.play)();
            ASSERT_EQ(Device().Played().size(), enabled ? 1u : 0u) << enabled;
            if (enabled) {
                EXPECT_EQ(Device().Played()[0].preset, c.preset);
            }
        }
        // Both the object and the static game state go, so the second pass builds a new manager
        // under the other flag.
        engine::DestroyImmediate(&m.sceneObject());
        game::ResetGameState();
    }
}

TEST_F(HapticManagerTest, EnablingIsStoredInTheRecordForTheNextLaunch) {
    HapticManager& m = Manager(false);
    m.EnabledHaptic(true);
    m.PlaySimpleHaptic();
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 1);

    // The record in memory is overwritten with false before loading, so a true flag afterwards can
    // only come from what EnabledHaptic stored.
    SaveManager::currentSave = {};
    SaveManager::currentSave.vibrationsEnabled = false;
    SaveManager::LoadGame();
    EXPECT_TRUE(SaveManager::currentSave.vibrationsEnabled);

    m.EnabledHaptic(false);
    m.PlayFailHaptic();
    EXPECT_EQ(Device().Count(HapticPreset::Failure), 0);
    SaveManager::LoadGame();
    EXPECT_FALSE(SaveManager::currentSave.vibrationsEnabled);
}

TEST_F(HapticManagerTest, ContinuousPulsesFollowGameTimeUntilStopped) {
    HapticManager& m = Manager(true);
    m.StartContinuousHaptic();
    m.StartContinuousHaptic(0.9f, 0.9f);
    // The first start pulses at once. The second start, with other strengths, is ignored because a
    // pulse is already running.
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 1);

    host().StepFrames(3, kFrame);  // 0.375 s
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 1);
    host().Step(kFrame);  // 0.5 s
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 2);

    // With the time scale at 0 these 20 frames add no game time, so the half-second interval makes
    // no progress.
    engine::Time::SetTimeScale(0.f);
    host().StepFrames(20, kFrame);
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 2);
    engine::Time::SetTimeScale(1.f);

    // Switching haptics off does not end a running pulse.
    m.EnabledHaptic(false);
    // Four frames of 0.125 s make up the next 0.5 s, which brings the third pulse.
    host().StepFrames(4, kFrame);
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 3);

    m.StopContinuousHaptic();
    EXPECT_FALSE(m.IsContinuousHapticStarted());
    host().StepFrames(20, kFrame);
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 3);

    // Disabled: starting does nothing.
    m.StartContinuousHaptic();
    host().StepFrames(10, kFrame);
    EXPECT_EQ(Device().Count(HapticPreset::MediumImpact), 3);
    EXPECT_FALSE(m.IsContinuousHapticStarted());
}
