/*
 * Refuses nameless sound groups on load, since plays find groups by name.
 */
#include "engine/audio/SoundGroup.h"

#include "engine/core/ReadContext.h"

namespace engine {

void SoundGroup::OnLoaded(ReadContext& ctx) {
    if (name.empty()) ctx.Error("a sound group needs a name");
}

}  // namespace engine
