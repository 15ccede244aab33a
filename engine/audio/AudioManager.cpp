#include "engine/audio/AudioManager.h"

#include <fmt/format.h>

#include "engine/core/History.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void AudioManager::AddGroup(const SoundGroup& group) {
    for (auto& g : groups_)
        if (g->name == group.name) {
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
    const AudioClip* clip =
        clips.size() == 1 ? clips[0]
                          : clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    AppendToHistory(plays_, SoundPlayRecord{g->name, clip->Name(), g->volume * volume, Time::FrameCount()});
    return clip;
}

int AudioManager::PlayCount(std::string_view groupName) const {
    int n = 0;
    for (const auto& p : plays_)
        if (p.group == groupName) ++n;
    return n;
}

}  // namespace engine
