#pragma once
#include <cstdint>

#include "engine/audio/WavReader.h"

namespace engine {

// A voice: one playing of one sound, named by the audio manager.
using VoiceId = std::uint32_t;

struct VoiceSettings {
    float volume = 1.f;
    float pitch = 1.f;  // playback speed; 2 is an octave up and twice as fast
    bool loop = false;
};

// Where sound goes on a real platform (OpenAL on the desktop and in the browser). The audio
// manager drives it once per frame; without one the engine stays headless and only records what
// was played. A voice that has ended, or that the output dropped for want of channels, ignores
// later calls.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `sound` outlives the voice (clips keep their data for the host's life).
    virtual void Start(VoiceId voice, const PcmSound& sound, const VoiceSettings& settings) = 0;
    virtual void Change(VoiceId voice, float volume, float pitch) = 0;
    virtual void Pause(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // The application's pause: every voice holds, and resumes where it was.
    virtual void PauseAll(bool paused) = 0;
};

}  // namespace engine
