#pragma once
#include <cstdio>

#include "app/play/PlayTypes.h"
#include "engine/core/Event.h"

namespace app {

// `pathrift play --mode field`: the real main scene played headless like the lane runner does
// (1/60 s frames, a bot acting every tenth of a second), but in the field mode: the bot enters
// it from the lane start screen and plays field level after field level with taps and drags.
// The owner's afterFrame is raised after every frame and its stop flag read before each. With a
// record file it records the player's taps and drags; with a recording it feeds those instead
// of a bot.
class FieldPlayRunner {
public:
    FieldPlayRunner(const PlayOptions& options, engine::Event<>& afterFrame, const bool& stopRequested)
        : options_(options), afterFrame_(afterFrame), stopRequested_(stopRequested) {}

    PlaySummary Run(std::FILE* out, std::FILE* log);

private:
    const PlayOptions& options_;
    engine::Event<>& afterFrame_;
    const bool& stopRequested_;
};

}  // namespace app
