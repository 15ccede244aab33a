#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/HostSystem.h"

namespace engine {

struct SoundPlayRecord {
    std::string group;
    std::string clip;
    float volume = 1.f;  // group volume times the requested volume
    long frame = 0;
};

// Plays named sound groups, and carries every voice of the engine to the platform's output when
// there is one. Groups come from SoundGroupLibrary components in the scene or from code; a play
// picks one clip of the group with the global random generator (no draw for a group of one) and
// is recorded.
//
// Voice commands are queued and sent once per frame, after the camera phase: a voice started and
// stopped within one frame (a screen shown at load and hidden at its first run) never sounds.
class AudioManager : public HostSystem {
public:
    AudioManager();
    ~AudioManager() override;

    // A later group of the same name replaces the earlier one.
    void AddGroup(const SoundGroup& group);
    const SoundGroup* FindGroup(std::string_view name) const;

    // The clip played, or nullptr (an unknown or empty group logs a warning and records nothing).
    const AudioClip* PlaySound(std::string_view groupName, float volume = 1.f);

    const std::vector<SoundPlayRecord>& Plays() const { return plays_; }
    int PlayCount(std::string_view groupName) const;

    // The platform's output; nullptr makes the engine headless again.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* Output() const { return output_.get(); }

    // 0 (no voice) without an output or for a clip without sound data.
    VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings);
    void ChangeVoice(VoiceId voice, float volume, float pitch);
    void PauseVoice(VoiceId voice, bool paused);
    void StopVoice(VoiceId voice);
    // Sends the queued commands now (the frame does it after the camera phase).
    void Flush();

    void OnFrame(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;

    // Sound off: the voices playing are held and no new one starts (plays are still recorded);
    // sound back on resumes the held voices.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

private:
    enum class Op { Start, Change, Pause, Stop };
    struct Command {
        Op op;
        VoiceId voice;
        const PcmSound* sound;
        VoiceSettings settings;  // Start; Change uses volume and pitch
        bool paused = false;     // Pause
    };

    std::vector<const SoundGroup*> groups_;
    std::vector<SoundPlayRecord> plays_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Command> queue_;
    VoiceId nextVoice_ = 1;
    bool muted_ = false;
    bool appPaused_ = false;
};

}  // namespace engine
