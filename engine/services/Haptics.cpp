#include "engine/services/Haptics.h"

#include "engine/core/Time.h"

namespace engine {

void Haptics::Play(HapticPreset preset) {
    played_.push_back({preset, Time::FrameCount(), Time::UnscaledNow()});
}

int Haptics::Count(HapticPreset preset) const {
    int n = 0;
    for (const auto& r : played_)
        if (r.preset == preset) ++n;
    return n;
}

}  // namespace engine
