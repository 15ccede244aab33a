#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Host.h"

namespace engine {

FrameLoop::FrameLoop(Host& host) : FrameLoop(host, Settings{}) {}

FrameLoop::FrameLoop(Host& host, Settings settings) : host_(host), settings_(settings) {
    if (!(settings_.stepSeconds > 0.f) || !std::isfinite(settings_.stepSeconds))
        throw std::invalid_argument(
            fmt::format("FrameLoop: stepSeconds must be above 0 (got {})", settings_.stepSeconds));
    if (settings_.maxCatchUpSteps < 1)
        throw std::invalid_argument(
            fmt::format("FrameLoop: maxCatchUpSteps must be at least 1 (got {})", settings_.maxCatchUpSteps));
}

bool FrameLoop::Step() {
    if (stopped_) return false;
    beforeStep.Raise();
    if (stopped_) return false;
    host_.Step(settings_.stepSeconds);
    ++steps_;
    afterStep.Raise();
    return true;
}

long FrameLoop::Run(long maxSteps) {
    long ran = 0;
    while ((maxSteps < 0 || ran < maxSteps) && Step()) ++ran;
    return ran;
}

int FrameLoop::Advance(double realSeconds) {
    if (realSeconds > 0 && std::isfinite(realSeconds)) pending_ += realSeconds;
    const double step = settings_.stepSeconds;
    // A display's frame time and the float step differ in the last digits; without the slack a
    // 60 Hz display would alternate between no step and two.
    const double due = step * (1.0 - 1e-3);
    int ran = 0;
    while (pending_ >= due && ran < settings_.maxCatchUpSteps && Step()) {
        pending_ = std::max(0.0, pending_ - step);
        ++ran;
    }
    if (ran == settings_.maxCatchUpSteps && pending_ >= due) pending_ = std::fmod(pending_, step);
    return ran;
}

}  // namespace engine
