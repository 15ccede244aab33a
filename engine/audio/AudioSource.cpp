#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/core/History.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

AudioManager* Manager() {
    Host* host = Host::TryCurrent();
    return host ? host->FindSystem<AudioManager>() : nullptr;
}

}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    AudioManager* manager = Manager();
    if (manager) {
        manager->StopVoice(voice_);
        voice_ = manager->StartVoice(*clip, {Heard(1.f), pitch, loop});
    }
    sentVolume_ = volume;
    sentPitch_ = pitch;
    sentMute_ = mute;
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    position_ = 0.f;
    engine::AppendToHistory(history_,
                            AudioPlayRecord{clip->Name(), volume, pitch, false, engine::Time::UnscaledNow()});
}

void AudioSource::Stop() {
    if (AudioManager* manager = Manager()) {
        manager->StopVoice(voice_);
        for (const Voice& v : voices_) manager->StopVoice(v.id);
    }
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    position_ = 0.f;
    voices_.clear();
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (AudioManager* manager = Manager()) manager->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (paused_)
        if (AudioManager* manager = Manager()) manager->PauseVoice(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    VoiceId id = 0;
    if (AudioManager* manager = Manager()) {
        SyncVoices();
        id = manager->StartVoice(*oneShot, {Heard(volumeScale), pitch, false});
    }
    voices_.push_back({oneShot, 0.f, volumeScale, id});
    engine::AppendToHistory(history_, AudioPlayRecord{oneShot->Name(), volume * volumeScale, pitch, true,
                                                      engine::Time::UnscaledNow()});
}

// A sound that has run its length is left to end on its own, so its tail is not cut.
void AudioSource::Advance(float realSeconds) {
    float step = realSeconds * std::fabs(pitch);
    if (playing_ && !paused_ && playingClip_) {
        position_ += step;
        float length = playingClip_->length;
        if (position_ >= length) {
            if (loop && length > 0.f) {
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0.f;
                voice_ = 0;
            }
        }
    }
    for (auto& v : voices_) v.position += step;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.clip->length; }),
                  voices_.end());
}

void AudioSource::SyncVoices() {
    if (volume == sentVolume_ && pitch == sentPitch_ && mute == sentMute_) return;
    sentVolume_ = volume;
    sentPitch_ = pitch;
    sentMute_ = mute;
    AudioManager* manager = Manager();
    if (!manager) return;
    manager->ChangeVoice(voice_, Heard(1.f), pitch);
    for (const Voice& v : voices_) manager->ChangeVoice(v.id, Heard(v.volumeScale), pitch);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// A switched-off source is silent.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(engine::Time::UnscaledDeltaTime());
    SyncVoices();
}

}  // namespace engine
