/*
 * Runs the manager's two level-end handlers with a haptics manager present and checks which
 * presets the engine's haptics service recorded, first with vibrations on and then off.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/services/Haptics.h"
#include "game/GameTestHost.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/kit/HapticManager.h"

namespace {

using FieldLevelEnd = gametest::GameTest;

}  // namespace

TEST_F(FieldLevelEnd, TheHandlersPlayTheSuccessAndFailHapticsWhenVibrationsAreOn) {
    Skirmora::EconomySO economy;
    auto* object = engine::CreateObject("Managers");
    // Both components are added while the object is inactive, so the economy is in place before
    // either becomes active.
    object->SetActive(false);
    auto* manager = object->AddComponent<Skirmora::GameManager>();
    manager->economySO = &economy;
    object->AddComponent<Skirmora::HapticManager>();
    object->SetActive(true);
    host().StepFrames(1);  // the haptics manager reads the switch from the loaded record
    auto& haptics = host().System<engine::Haptics>();
    // Drops anything recorded during start-up, so the counts below cover the two handlers alone.
    haptics.Clear();
    manager->LevelManager_OnLevelComplete();
    manager->LevelManager_OnLevelFailed();
    ASSERT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Failure), 1);
    // At level 1 completing pays 5 and failing pays 1.
    EXPECT_EQ(Skirmora::GameManager::CurrentGolds, 5 + 1);

    Skirmora::HapticManager::Instance()->EnabledHaptic(false);
    manager->LevelManager_OnLevelComplete();
    // Still the two from before: the switch silences the third call.
    EXPECT_EQ(haptics.Played().size(), 2u);
}
