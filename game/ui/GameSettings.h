#pragma once
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/kit/Singleton.h"

namespace Skirmora {

// The player's settings, kept in the field record's flags and saved at every change: sound,
// vibration, and the "no ads" purchase (a stand-in that grants it at once). Applies the sound
// flag to the audio at first run.
class GameSettings : public TARVENGameKit::Singleton<GameSettings> {
public:
    static bool SoundsEnabled();
    static bool VibrationsEnabled();
    static bool GotNoAds();

    void SetSoundsEnabled(bool enabled);
    void SetVibrationsEnabled(bool enabled);
    // Grants "no ads": the banner's room goes at once (OnNoAds), and for good.
    void BuyNoAds();

    // Raised after any setting changed.
    engine::Event<> OnSettingsChanged;
    static inline engine::Event<> OnNoAds;

    static void ResetStatics() { OnNoAds = {}; }

    static void Describe(engine::Fields<GameSettings>&) {}

protected:
    void Start() override;
};

}  // namespace Skirmora
