/*
 * Reads and changes the settings flags, which live in the save record rather than in this class. A
 * setter stores its flag, saves, and only then raises its events, so listeners already read the
 * new value.
 */
#include "game/ui/GameSettings.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Host.h"
#include "game/field/SaveManager.h"
#include "game/kit/HapticManager.h"

namespace Skirmora {

namespace {
void ApplySound() {
    // The record says enabled while the audio takes muted, hence the negation.
    engine::Host::Current().System<engine::AudioManager>().SetMuted(!SaveManager::currentSave.soundsEnabled);
}
}  // namespace

bool GameSettings::SoundsEnabled() {
    return SaveManager::currentSave.soundsEnabled;
}
bool GameSettings::VibrationsEnabled() {
    return SaveManager::currentSave.vibrationsEnabled;
}
bool GameSettings::GotNoAds() {
    return SaveManager::currentSave.gotNoAds;
}

void GameSettings::Start() {
    ApplySound();
}

void GameSettings::SetSoundsEnabled(bool enabled) {
    SaveManager::currentSave.soundsEnabled = enabled;
    ApplySound();
    SaveManager::SaveGame();
    OnSettingsChanged.Raise();
}

// The haptic manager keeps its own copy of the flag; it writes the record and saves.
void GameSettings::SetVibrationsEnabled(bool enabled) {
    if (HapticManager* haptics = HapticManager::Instance())
        haptics->EnabledHaptic(enabled);
    else {
        // Without a haptic manager the flag is written and saved here, so the player's choice is
        // still kept.
        SaveManager::currentSave.vibrationsEnabled = enabled;
        SaveManager::SaveGame();
    }
    OnSettingsChanged.Raise();
}

void GameSettings::BuyNoAds() {
    // A repeated purchase stops here, with no second save and no events.
    if (SaveManager::currentSave.gotNoAds) return;
    SaveManager::currentSave.gotNoAds = true;
    SaveManager::SaveGame();
    OnNoAds.Raise();
    OnSettingsChanged.Raise();
}

}  // namespace Skirmora
