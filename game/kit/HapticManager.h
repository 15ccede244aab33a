#pragma once
#include "engine/core/Fields.h"
#include "engine/services/Haptics.h"
#include "game/kit/Singleton.h"

namespace Skirmora {

// The device's preset vibrations for taps, success, failure and selection, and a repeating
// pulse. Follows the field record's vibrationsEnabled from its first run on.
class HapticManager : public TARVENGameKit::Singleton<HapticManager> {
public:
    float continiousHapticDeltaTime = 0.5f;  // game seconds between continuous pulses

    // Each plays nothing while haptics are disabled.
    void PlaySimpleHaptic();
    void PlaySuccessHaptic();
    void PlayFailHaptic();
    void PlaySelectionHaptic();
    // Intensity and sharpness do not change the preset.
    void StartContinuousHaptic(float intensity = 0.1f, float sharpness = 0.1f);
    void StopContinuousHaptic();
    // Also stored in the field record, which is saved at once.
    void EnabledHaptic(bool enable);

    bool HapticEnabled() const { return hapticEnabled; }
    bool IsContinuousHapticStarted() const { return isContinuousHapticStarted; }

    static void Describe(engine::Fields<HapticManager>& f) {
        f.Add("continiousHapticDeltaTime", &HapticManager::continiousHapticDeltaTime);
    }

    void Update() override;

protected:
    void Start() override;

private:
    void PlayIfEnabled(engine::HapticPreset preset);
    static void PlayPreset(engine::HapticPreset preset);

    bool isContinuousHapticStarted = false;
    bool hapticEnabled = true;
    float lastHapticElapsedTime = 0.f;
};

}  // namespace Skirmora
