/*
 * Plays haptic presets through the engine's haptics system when the player's setting allows it.
 * Start copies that setting from the save, and EnabledHaptic changes both and saves. Continuous
 * haptics are imitated by Update, which repeats a medium impact at a fixed interval between the
 * start and stop calls.
 */
#include "game/kit/HapticManager.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "game/field/SaveManager.h"

namespace Skirmora {

// Does not look at hapticEnabled; callers check it first where it matters.
void HapticManager::PlayPreset(engine::HapticPreset preset) {
    engine::Host::Current().System<engine::Haptics>().Play(preset);
}

void HapticManager::PlayIfEnabled(engine::HapticPreset preset) {
    if (hapticEnabled) PlayPreset(preset);
}

void HapticManager::PlaySimpleHaptic() {
    PlayIfEnabled(engine::HapticPreset::MediumImpact);
}
void HapticManager::PlaySuccessHaptic() {
    PlayIfEnabled(engine::HapticPreset::Success);
}
void HapticManager::PlayFailHaptic() {
    PlayIfEnabled(engine::HapticPreset::Failure);
}
void HapticManager::PlaySelectionHaptic() {
    PlayIfEnabled(engine::HapticPreset::Selection);
}

void HapticManager::Start() {
    hapticEnabled = SaveManager::currentSave.vibrationsEnabled;
}

void HapticManager::EnabledHaptic(bool enable) {
    hapticEnabled = enable;
    SaveManager::currentSave.vibrationsEnabled = enable;
    SaveManager::SaveGame();
}

void HapticManager::StartContinuousHaptic(float /*intensity*/, float /*sharpness*/) {
    // A second start while pulsing is ignored, so it neither adds a pulse nor restarts the
    // interval.
    if (!hapticEnabled || isContinuousHapticStarted) return;
    isContinuousHapticStarted = true;
    PlayPreset(engine::HapticPreset::MediumImpact);
    lastHapticElapsedTime = 0.f;
}

void HapticManager::StopContinuousHaptic() {
    if (!isContinuousHapticStarted) return;
    isContinuousHapticStarted = false;
    lastHapticElapsedTime = 0.f;
}

// Pulses keep going once started, even if haptics are switched off meanwhile; only
// StopContinuousHaptic ends them.
void HapticManager::Update() {
    if (!isContinuousHapticStarted) return;
    lastHapticElapsedTime += engine::Time::DeltaTime();
    // At most one pulse per frame, and the excess time is dropped: with an interval of 0.1 and
    // frames of 0.03, pulses come every 0.12.
    if (lastHapticElapsedTime >= continiousHapticDeltaTime) {
        PlayPreset(engine::HapticPreset::MediumImpact);
        lastHapticElapsedTime = 0.f;
    }
}

}  // namespace Skirmora
