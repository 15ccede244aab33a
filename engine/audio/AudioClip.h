#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

// A sound. Headless, only its name and its length in seconds matter.
class AudioClip : public Asset {
public:
    std::string name;
    float length = 0.f;

    // The name, or the file name when none is given.
    std::string Name() const;

    static void Describe(Fields<AudioClip>& f) {
        f.Add("name", &AudioClip::name).Add("length", &AudioClip::length);
    }
    void OnLoaded(ReadContext& ctx) override;
};

}  // namespace engine
