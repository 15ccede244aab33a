/*
 * Ties the audio types to the names that content uses for them, so changing a string here breaks
 * content that still has the old one.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundGroupLibrary.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterAsset<AudioClip>("AudioClip");
    r.RegisterAsset<SoundGroup>("SoundGroup");
    r.RegisterComponent<AudioSource>("AudioSource");
    r.RegisterComponent<SoundGroupLibrary>("SoundGroupLibrary");
}

}  // namespace engine
