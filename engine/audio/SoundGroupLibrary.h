#pragma once
#include <vector>

#include "engine/audio/SoundGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Puts its sound groups into the audio manager when created, so a scene brings its sounds.
class SoundGroupLibrary : public Component {
public:
    std::vector<const SoundGroup*> groups;

    void Awake() override;

    static void Describe(Fields<SoundGroupLibrary>& f) { f.Add("groups", &SoundGroupLibrary::groups); }
};

}  // namespace engine
