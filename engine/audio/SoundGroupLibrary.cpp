/*
 * Hands the library's groups to the current host's audio manager on Awake, skipping null entries.
 */
#include "engine/audio/SoundGroupLibrary.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Host.h"

namespace engine {

void SoundGroupLibrary::Awake() {
    auto& manager = Host::Current().System<AudioManager>();
    for (const SoundGroup* g : groups)
        if (g) manager.AddGroup(*g);
}

}  // namespace engine
