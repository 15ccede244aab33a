#pragma once
#include <memory>
#include <string>

#include "engine/audio/WavReader.h"
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

// A sound. `file` names a WAV file inside content/ ("audio/click.wav"); its length then comes from
// the file. Without a file the clip is silent and only its name and length matter (headless
// tests).
class AudioClip : public Asset {
public:
    std::string name;
    float length = 0.f;
    std::string file;

    // The name, or the file name when none is given.
    std::string Name() const;
    // The decoded file; nullptr without one.
    const PcmSound* Sound() const { return sound_.get(); }
    // From code (tests, generated sounds): sets the sound and the length with it.
    void SetSound(PcmSound sound);

    static void Describe(Fields<AudioClip>& f) {
        f.Add("name", &AudioClip::name).Add("length", &AudioClip::length).Add("file", &AudioClip::file);
    }
    void OnLoaded(ReadContext& ctx) override;

private:
    std::shared_ptr<const PcmSound> sound_;
};

}  // namespace engine
