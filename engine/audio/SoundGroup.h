#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

// A named set of interchangeable clips (the variations of a click, say); a play picks one.
class SoundGroup : public Asset {
public:
    std::string name;
    std::vector<const AudioClip*> clips;
    float volume = 1.f;

    static void Describe(Fields<SoundGroup>& f) {
        f.Add("name", &SoundGroup::name).Add("clips", &SoundGroup::clips).Add("volume", &SoundGroup::volume);
    }
    void OnLoaded(ReadContext& ctx) override;
};

}  // namespace engine
