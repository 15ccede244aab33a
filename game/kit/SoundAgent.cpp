/*
 * Drives the audio source found on the agent's own object. Play and Stop act on it at once or
 * start a Fade routine, which writes the volume each frame and then calls back. The source is
 * resolved anew on every use, and without one playing and stopping do nothing.
 */
#include "game/kit/SoundAgent.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Skirmora {

void SoundAgent::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

// Looked up again in case the source was added after the agent.
void SoundAgent::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void SoundAgent::SetAudioSourceSpatialization(bool spatialized, float spatializeBend) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->spatialize = spatialized;
    source->spatialBlend = spatializeBend;
}

void SoundAgent::Play(float volume) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->volume = volume;
    if (source->clip) source->Play();
}

void SoundAgent::ApplyPitchSpread(float maxPitch) {
    // Callers check the source first, since it is used here unchecked. A maxPitch of 0.2 draws a
    // pitch between 0.8 and 1.2.
    if (maxPitch != 0.f) audioSource->pitch = engine::Random::Range(1.f - maxPitch, 1.f + maxPitch);
}

void SoundAgent::Play(const engine::AudioClip* clip, float volume, FadeType fadeType, float fadeDuration,
                      float maxPitch, Callback onFadeComplete) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    ApplyPitchSpread(maxPitch);
    // Resolved before the switch, because FadeIn sets the source's volume to 0 and would otherwise
    // lose the level to fade up to.
    if (volume < 0.f) volume = source->volume;
    source->clip = clip;
    switch (fadeType) {
        case FadeType::NoFade:
            // onFadeComplete is handed only to Fade, so it is not called here.
            source->volume = volume;
            break;
        case FadeType::FadeIn:
            source->volume = 0.f;
            StartRoutine(Fade(fadeDuration, volume, 0.f, std::move(onFadeComplete), false));
            break;
        case FadeType::FadeOut:
            throw std::logic_error("Cant fade out a starting sound ! on : " + source->sceneObject().Name());
    }
    source->Play();
}

void SoundAgent::PlayOneShot(const engine::AudioClip* clip, float volume, float maxPitch) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    ApplyPitchSpread(maxPitch);
    // The volume stays on the source afterwards, so it also applies to a clip already playing
    // there and to later plays that pass a negative one.
    if (volume >= 0.f) source->volume = volume;
    source->PlayOneShot(clip);
}

void SoundAgent::Stop(FadeType fadeType, float fadeTime, Callback onFadeComplete) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    switch (fadeType) {
        case FadeType::NoFade:
            source->Stop();
            break;
        case FadeType::FadeIn:
            throw std::logic_error("Cant fade in a stoping sound ! on : " + source->sceneObject().Name());
        case FadeType::FadeOut:
            StartRoutine(Fade(fadeTime, 0.f, source->volume, std::move(onFadeComplete), true));
            break;
    }
}

void SoundAgent::StopSource() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

engine::Routine SoundAgent::Fade(float duration, float targetVolume, float startVolume, Callback onComplete,
                                 bool stopOnComplete) {
    float time = 0.f;
    // From 0.8 to 0 over 2 seconds, the volume at 0.5 seconds is 0.6. A zero duration counts as
    // full progress, which avoids dividing by zero; a negative one skips the loop and leaves the
    // volume untouched.
    while (time <= duration) {
        // The source may go away mid-fade; the fade still runs to its end and calls back.
        float progress = duration > 0.f ? std::clamp(time / duration, 0.f, 1.f) : 1.f;
        if (engine::AudioSource* source = audioSource.Get())
            source->volume = startVolume + progress * (targetVolume - startVolume);
        time += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (stopOnComplete)
        if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    if (onComplete) onComplete();
}

}  // namespace Skirmora
