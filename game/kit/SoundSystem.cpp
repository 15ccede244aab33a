/*
 * Plays one-shots on the shared source that Awake publishes, plays clips through a given agent,
 * and picks a random clip; an empty list yields null, which the play calls accept as nothing to
 * play.
 */
#include "game/kit/SoundSystem.h"

#include "engine/core/Random.h"
#include "game/kit/SoundAgent.h"

namespace Skirmora {

void SoundSystem::PlayOneShot_2D(const engine::AudioClip* clip, float volume) {
    if (!clip) return;
    if (engine::AudioSource* source = OneShot2DSource.Get()) source->PlayOneShot(clip, volume);
}

void SoundSystem::Play_2D(SoundAgent& agent, const engine::AudioClip* clip, float volume) {
    agent.SetAudioSourceSpatialization(false, 1.f);
    agent.Play(clip, volume, SoundAgent::FadeType::NoFade, 1.f, 0.f, {});
}

const engine::AudioClip* SoundSystem::GetRandomClip(const std::vector<const engine::AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips[0];
    // The int Range must leave out its upper bound: three clips give 0, 1 or 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace Skirmora
