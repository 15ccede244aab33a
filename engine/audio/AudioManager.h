#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundGroup.h"
#include "engine/core/HostSystem.h"

namespace engine {

struct SoundPlayRecord {
    std::string group;
    std::string clip;
    float volume = 1.f;  // group volume times the requested volume
    long frame = 0;
};

// Plays named sound groups. Groups come from SoundGroupLibrary components in the scene or
// from code; a play picks one clip of the group with the global random generator (no draw for a
// group of one) and is recorded.
class AudioManager : public HostSystem {
public:
    // A later group of the same name replaces the earlier one.
    void AddGroup(const SoundGroup& group);
    const SoundGroup* FindGroup(std::string_view name) const;

    // The clip played, or nullptr (an unknown or empty group logs a warning and records nothing).
    const AudioClip* PlaySound(std::string_view groupName, float volume = 1.f);

    const std::vector<SoundPlayRecord>& Plays() const { return plays_; }
    int PlayCount(std::string_view groupName) const;

private:
    std::vector<const SoundGroup*> groups_;
    std::vector<SoundPlayRecord> plays_;
};

}  // namespace engine
