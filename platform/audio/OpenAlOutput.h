#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace platform {

// The engine's voices on an OpenAL device: a fixed set of sources, one buffer per sound, every
// voice plain stereo at the listener. Only core OpenAL 1.1 calls are used, so the browser's
// OpenAL serves as well as OpenAL Soft.
class OpenAlOutput : public engine::AudioOutput {
public:
    static constexpr int kMaxVoices = 32;

    // The default device, or nullptr after one warning in the log ("the game runs silent").
    static std::unique_ptr<OpenAlOutput> Open();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void Start(engine::VoiceId voice, const engine::PcmSound& sound,
               const engine::VoiceSettings& settings) override;
    void Change(engine::VoiceId voice, float volume, float pitch) override;
    void Pause(engine::VoiceId voice, bool paused) override;
    void Stop(engine::VoiceId voice) override;
    void PauseAll(bool paused) override;

    // Voices that are playing now.
    int SoundingVoices() const;
    const std::string& DeviceName() const;

private:
    struct Impl;
    explicit OpenAlOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
