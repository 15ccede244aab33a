/*
 * Logs each requested preset with its frame and real time; Count scans that log, so Clear brings
 * it to zero.
 */
#include "engine/services/Haptics.h"

#include "engine/core/History.h"
#include "engine/core/Time.h"

namespace engine {

void Haptics::Play(HapticPreset preset) {
    AppendToHistory(played_, HapticRecord{preset, Time::FrameCount(), Time::UnscaledNow()});
}

int Haptics::Count(HapticPreset preset) const {
    int n = 0;
    for (const auto& r : played_)
        if (r.preset == preset) ++n;
    return n;
}

}  // namespace engine
