#pragma once
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Skirmora {

// Plays clips on the audio source of its own object, with an optional fade, a random pitch
// spread and a volume. Fades advance on game time, so they halt while the game is paused.
class SoundAgent : public engine::Component {
public:
    enum class FadeType { NoFade = 0, FadeIn = 1, FadeOut = 2 };
    using Callback = std::function<void()>;

    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }

    // spatializeBend: 0 plain stereo, 1 fully positional.
    void SetAudioSourceSpatialization(bool spatialized, float spatializeBend = 1.f);
    // Replays the clip already on the source.
    void Play(float volume = 1.f);
    // A negative volume keeps the source's present one; maxPitch 0 keeps its present pitch.
    // Starting with FadeOut is a programming error (std::logic_error); the clip is then on the
    // source but nothing plays.
    void Play(const engine::AudioClip* clip, float volume = -1.f, FadeType fadeType = FadeType::NoFade,
              float fadeDuration = 1.f, float maxPitch = 0.f, Callback onFadeComplete = {});
    void PlayOneShot(const engine::AudioClip* clip, float volume = -1.f, float maxPitch = 0.f);
    // Stopping with FadeIn is a programming error (std::logic_error); the sound goes on.
    void Stop(FadeType fadeType = FadeType::NoFade, float fadeTime = 1.f, Callback onFadeComplete = {});
    void StopSource();

    static void Describe(engine::Fields<SoundAgent>&) {}

protected:
    void Awake() override;
    void Start() override;

    engine::Ref<engine::AudioSource> audioSource;

private:
    void ApplyPitchSpread(float maxPitch);
    // Runs beside any other fade: each writes the volume every frame until it ends.
    engine::Routine Fade(float duration, float targetVolume, float startVolume, Callback onComplete,
                         bool stopOnComplete);
};

}  // namespace Skirmora
