#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// One played sound as an audio source heard it, for tests and the runner.
struct AudioPlayRecord {
    std::string clip;
    float volume = 1.f;  // the source volume, times the volume scale for one-shots
    float pitch = 1.f;
    bool oneShot = false;
    double at = 0.0;  // real seconds
};

// Plays clips: a clip counts as playing for its length divided by the pitch, in real time (sound
// goes on while the game's time scale is 0). The main clip restarts on Play and may loop;
// one-shots play on top of it and never loop. With a platform output installed in the audio
// manager every play is also heard; volume, pitch and mute changes follow each frame.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;  // 0 plain stereo, 1 fully positional
    bool spatialize = false;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    // Starts the main clip from its beginning; nothing without a clip.
    void Play();
    // Stops the main clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.f);

    bool IsPlaying() const { return (playing_ && !paused_) || !voices_.empty(); }
    bool IsPaused() const { return paused_; }
    // Position in the main clip, in seconds.
    float Time() const { return position_; }
    const std::vector<AudioPlayRecord>& History() const { return history_; }

    // Advances playback by real seconds; Update does it with the frame's real time.
    void Advance(float realSeconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<AudioSource>& f) {
        f.Add("clip", &AudioSource::clip)
            .Add("volume", &AudioSource::volume)
            .Add("pitch", &AudioSource::pitch);
        f.Add("spatialBlend", &AudioSource::spatialBlend).Add("spatialize", &AudioSource::spatialize);
        f.Add("loop", &AudioSource::loop).Add("playOnAwake", &AudioSource::playOnAwake);
        f.Add("mute", &AudioSource::mute);
    }

private:
    struct Voice {
        const AudioClip* clip;
        float position;
        float volumeScale;
        VoiceId id;
    };
    float Heard(float scale) const { return mute ? 0.f : volume * scale; }
    // Sends volume, pitch and mute changes to the voices still sounding.
    void SyncVoices();

    const AudioClip* playingClip_ = nullptr;
    VoiceId voice_ = 0;
    float sentVolume_ = 1.f;
    float sentPitch_ = 1.f;
    bool sentMute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.f;
    std::vector<Voice> voices_;
    std::vector<AudioPlayRecord> history_;
};

}  // namespace engine
