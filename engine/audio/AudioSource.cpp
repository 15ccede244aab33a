/*
 * Tracks playback by the clock rather than by the output: Play and PlayOneShot set positions and
 * log a record, and Advance moves them by real time until each reaches its clip's length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/History.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    // Kept apart from clip, so assigning another clip doesn't affect the one already playing until
    // the next Play.
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    position_ = 0.f;
    engine::AppendToHistory(history_,
                            AudioPlayRecord{clip->Name(), volume, pitch, false, engine::Time::UnscaledNow()});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.f;
    voices_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    voices_.push_back({oneShot, 0.f});
    engine::AppendToHistory(history_, AudioPlayRecord{oneShot->Name(), volume * volumeScale, pitch, true,
                                                      engine::Time::UnscaledNow()});
}

void AudioSource::Advance(float realSeconds) {
    // Pitch -2 advances like 2: half a real second moves the position by 1 s.
    float step = realSeconds * std::fabs(pitch);
    if (playing_ && !paused_ && playingClip_) {
        position_ += step;
        float length = playingClip_->length;
        if (position_ >= length) {
            // The overshoot carries over: 1.7 in a 1.5 s loop becomes 0.2. A clip of length 0 ends
            // instead, as fmod by zero gives no number.
            if (loop && length > 0.f) {
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0.f;
            }
        }
    }
    // One-shots move on even while the main clip is paused.
    for (auto& v : voices_) v.position += step;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.clip->length; }),
                  voices_.end());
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
}

}  // namespace engine
