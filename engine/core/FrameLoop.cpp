/*
 * Turns call counts or elapsed real time into host steps of one fixed length. Step, Frame, Run and
 * Advance all go through StepAt, which raises the hooks, steps the host and keeps the counters, so
 * a stop asked for in a hook ends each of them the same way.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Time.h"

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
    return StepAt(0);
}

bool FrameLoop::StepAt(int index) {
    if (stopped_) return false;
    if (index == 0) ++frames_;
    stepInFrame_ = index;
    beforeStep.Raise();
    // When beforeStep stops the loop, the frame has been counted but the step has not.
    if (stopped_) return false;
    host_.Step(settings_.stepSeconds);
    ++steps_;
    afterStep.Raise();
    return true;
}

int FrameLoop::Frame() {
    const int steps = Time::StepsPerFrame();
    int ran = 0;
    while (ran < steps && StepAt(ran)) ++ran;
    return ran;
}

long FrameLoop::Run(long maxSteps) {
    long ran = 0;
    while (!stopped_ && (maxSteps < 0 || ran < maxSteps)) {
        const int steps = Time::StepsPerFrame();
        for (int i = 0; i < steps && (maxSteps < 0 || ran < maxSteps); ++i) {
            if (!StepAt(i)) return ran;
            ++ran;
        }
    }
    return ran;
}

int FrameLoop::Advance(double realSeconds) {
    const int speed = Time::StepsPerFrame();
    if (realSeconds > 0 && std::isfinite(realSeconds)) pending_ += realSeconds * speed;
    const double step = settings_.stepSeconds;
    const int maxSteps = settings_.maxCatchUpSteps * speed;
    // A display's frame time and the float step differ in the last digits; without the slack a
    // 60 Hz display would alternate between no step and two.
    const double due = step * (1.0 - 1e-3);
    int ran = 0;
    while (pending_ >= due && ran < maxSteps && StepAt(ran)) {
        // The slack lets a step run on slightly less than a full step of time, so the difference
        // can fall just below zero.
        pending_ = std::max(0.0, pending_ - step);
        ++ran;
    }
    // At the cap, whole steps still owed are dropped and the fraction is kept: with a cap of 5 and
    // 12.5 steps pending, 5 run and 0.5 of the remaining 7.5 stays.
    if (ran == maxSteps && pending_ >= due) pending_ = std::fmod(pending_, step);
    return ran;
}

}  // namespace engine
