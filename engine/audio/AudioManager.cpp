/*
 * Resolves group names to clips, records the plays and passes voice commands to the output in
 * batches. PlaySound picks a clip and goes through StartVoice, which hands out the voice number
 * and queues the start; later changes, pauses and stops queue under that number. Flush sends the
 * queue in order. Mute and application pause are two separate flags, and the output is held while
 * either is set.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/History.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::AddGroup(const SoundGroup& group) {
    for (auto& g : groups_)
        if (g->name == group.name) {
            // Replaced in place by pointer, not copied, so a group has to outlive its use by the
            // manager.
            g = &group;
            return;
        }
    groups_.push_back(&group);
}

const SoundGroup* AudioManager::FindGroup(std::string_view name) const {
    for (const SoundGroup* g : groups_)
        if (g->name == name) return g;
    return nullptr;
}

const AudioClip* AudioManager::PlaySound(std::string_view groupName, float volume) {
    const SoundGroup* g = FindGroup(groupName);
    if (!g) {
        Log::Warning(fmt::format("AudioManager: no sound group named '{}'", groupName));
        return nullptr;
    }
    std::vector<const AudioClip*> clips;
    for (const AudioClip* c : g->clips)
        if (c) clips.push_back(c);
    if (clips.empty()) {
        Log::Warning(fmt::format("AudioManager: sound group '{}' has no clips", groupName));
        return nullptr;
    }
    // The upper bound is clips.size(), so the index relies on a range that excludes it. Null
    // entries are already filtered out and don't affect the odds.
    const AudioClip* clip =
        clips.size() == 1 ? clips[0]
                          : clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    // Recorded before the voice starts, so a muted or headless play still counts. Group volume 0.5
    // with a requested 0.8 is recorded and played at 0.4.
    AppendToHistory(plays_, SoundPlayRecord{g->name, clip->Name(), g->volume * volume, Time::FrameCount()});
    StartVoice(*clip, {g->volume * volume, 1.f, false});
    return clip;
}

int AudioManager::PlayCount(std::string_view groupName) const {
    int n = 0;
    for (const auto& p : plays_)
        if (p.group == groupName) ++n;
    return n;
}

void AudioManager::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Queued commands were meant for the old output, so they are dropped with it.
    queue_.clear();
    output_ = std::move(output);
}

VoiceId AudioManager::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
    const PcmSound* sound = clip.Sound();
    // Muting also gives 0, and nothing is queued to play later when sound returns.
    if (!output_ || muted_ || !sound || sound->samples.empty()) return 0;
    const VoiceId voice = nextVoice_++;
    // Zero means no voice, so the counter skips it when it wraps round.
    if (nextVoice_ == 0) nextVoice_ = 1;
    // Only the bare sound pointer is queued, so the clip must keep its data unchanged until the
    // flush and while the voice plays.
    queue_.push_back({Op::Start, voice, sound, settings, false});
    return voice;
}

void AudioManager::ChangeVoice(VoiceId voice, float volume, float pitch) {
    // Voice 0 is ignored, so callers may pass on StartVoice's result unchecked.
    if (output_ && voice) queue_.push_back({Op::Change, voice, nullptr, {volume, pitch, false}, false});
}

void AudioManager::PauseVoice(VoiceId voice, bool paused) {
    if (output_ && voice) queue_.push_back({Op::Pause, voice, nullptr, {}, paused});
}

void AudioManager::StopVoice(VoiceId voice) {
    if (output_ && voice) queue_.push_back({Op::Stop, voice, nullptr, {}, false});
}

void AudioManager::Flush() {
    if (!output_) {
        queue_.clear();
        return;
    }
    // Voices both started and stopped in this batch are dropped whole.
    std::unordered_set<VoiceId> started, silent;
    // A full pass comes first because the commands before a stop must go too. Start 5, Change 5,
    // Stop 5, Stop 3 sends only Stop 3, whose voice began in an earlier batch.
    for (const Command& c : queue_) {
        if (c.op == Op::Start) started.insert(c.voice);
        if (c.op == Op::Stop && started.count(c.voice)) silent.insert(c.voice);
    }
    for (const Command& c : queue_) {
        if (silent.count(c.voice)) continue;
        switch (c.op) {
            case Op::Start:
                output_->Start(c.voice, *c.sound, c.settings);
                break;
            case Op::Change:
                output_->Change(c.voice, c.settings.volume, c.settings.pitch);
                break;
            case Op::Pause:
                output_->Pause(c.voice, c.paused);
                break;
            case Op::Stop:
                output_->Stop(c.voice);
                break;
        }
    }
    queue_.clear();
}

void AudioManager::OnFrame(FramePhase phase) {
    if (phase == FramePhase::Cameras) Flush();
}

void AudioManager::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    // Flushed first, so voices still queued reach the output before it is held. On resume a muted
    // manager stays held.
    Flush();
    if (output_) output_->PauseAll(paused || muted_);
}

void AudioManager::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    Flush();
    if (output_) output_->PauseAll(muted_ || appPaused_);
}

}  // namespace engine
