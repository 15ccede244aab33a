#pragma once

namespace engine {

// Content names of the audio module's components and assets.
void RegisterAudioTypes();

}  // namespace engine
