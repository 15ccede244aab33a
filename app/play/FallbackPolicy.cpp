/*
 * Decides when waiting has lasted long enough to call the game directly, using the tracker's
 * results for a finished level and its own timer for a ready one.
 */
#include "app/play/FallbackPolicy.h"

#include "app/bots/DirectCallFallback.h"
#include "app/bots/GameView.h"
#include "app/play/LevelTracker.h"
#include "game/lane/LevelObjectives.h"

namespace app {

std::optional<std::string> FallbackPolicy::Check(const GameView& view, const Pathrift::LevelObjectives* level,
                                                 bool ready, double now) {
    const bool leftOver = level && level->InstanceId() == tracker_.PlayedLevel();
    // After a continue at 3 results this stays true until a fourth arrives. The initial value
    // matches no real count.
    const bool continued = continuedAfter_ == tracker_.Results().size();
    if (tracker_.Ended() && !continued && leftOver && now - tracker_.EndedAt() >= kContinueWait) {
        if (!fallback_.Continue()) return "no continue button led to the next level";
        continuedAfter_ = tracker_.Results().size();
    }
    if (!ready)
        readySince_ = -1;
    else if (readySince_ < 0)
        readySince_ = now;
    if (readySince_ >= 0 && now - readySince_ >= kStartWait) {
        if (!fallback_.StartGame(view.HudScreen())) return "no start button started the battle";
        // Restarting the timer gives the started battle a full wait before another call.
        readySince_ = -1;
    }
    return std::nullopt;
}

}  // namespace app
