#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Skirmora {

class SoundAgent;

// Publishes one shared source for plain-stereo one-shot sounds. One is expected in the scene; a
// later one replaces the published source.
class SoundSystem : public engine::Component {
public:
    engine::Ref<engine::AudioSource> oneShot2DSource;

    static inline engine::Ref<engine::AudioSource> OneShot2DSource;

    static void PlayOneShot_2D(const engine::AudioClip* clip, float volume = 1.f);
    static void Play_2D(SoundAgent& agent, const engine::AudioClip* clip, float volume = 1.f);
    // None for an empty list; otherwise a uniformly drawn entry (no draw for a list of one).
    static const engine::AudioClip* GetRandomClip(const std::vector<const engine::AudioClip*>& clips);

    // Program-start state: no published source.
    static void ResetStatics() { OneShot2DSource.Reset(); }

    static void Describe(engine::Fields<SoundSystem>& f) {
        f.Add("oneShot2DSource", &SoundSystem::oneShot2DSource);
    }

protected:
    void Awake() override { OneShot2DSource = oneShot2DSource; }
};

}  // namespace Skirmora
