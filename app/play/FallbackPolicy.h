#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace Pathrift {
class LevelObjectives;
}

namespace app {

class DirectCallFallback;
class GameView;
class LevelTracker;

// When the run calls the game's own entry points because tapping has had no effect: a finished
// level still loaded kContinueWait seconds after its end is continued, and a level ready for
// kStartWait seconds without a battle is started. A working button takes effect at once (start)
// or within 0.5 s (continue unloads the level); the unlock popup, which may stand before the
// start button, closes well within the wait.
class FallbackPolicy {
public:
    static constexpr double kStartWait = 6.0;
    static constexpr double kContinueWait = 5.0;

    FallbackPolicy(DirectCallFallback& fallback, const LevelTracker& tracker)
        : fallback_(fallback), tracker_(tracker) {}

    // Once a decision, after the player acted. level and ready: the loaded level and whether a
    // battle could start on it, as the player was shown them; now: unscaled seconds. Returns
    // why the run cannot go on (the call was needed and refused), empty while it can.
    std::optional<std::string> Check(const GameView& view, const Pathrift::LevelObjectives* level, bool ready,
                                     double now);

private:
    DirectCallFallback& fallback_;
    const LevelTracker& tracker_;
    double readySince_ = -1;
    // The number of levels ended when the last continue was called: one continue per end.
    std::size_t continuedAfter_ = static_cast<std::size_t>(-1);
};

}  // namespace app
