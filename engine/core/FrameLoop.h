#pragma once
#include "engine/core/Event.h"

namespace engine {

class Host;

// Drives a host at a fixed simulation step, for every front end: a headless run steps as fast
// as it can (Run or Step), a window or a browser frame callback feeds the real time that passed
// (Advance) and gets as many whole steps as are due, at most maxCatchUpSteps at a time.
// Around each step the hooks run: beforeStep (a player acts), then the host's frame, then
// afterStep (bookkeeping, drawing or capturing). Any hook may call Stop: a stop in beforeStep
// skips that step's frame. A displayed frame (Frame, or one Advance) runs Time::StepsPerFrame()
// steps, the game's speed switch; Advance counts real time that much faster.
class FrameLoop {
public:
    static constexpr float kStepSeconds = 1.f / 60.f;

    struct Settings {
        float stepSeconds = kStepSeconds;
        // Steps one Advance may run to catch up; time beyond that is dropped, so a stall (a
        // breakpoint, a hidden window) does not turn into a burst of simulation.
        int maxCatchUpSteps = 5;
    };

    explicit FrameLoop(Host& host);
    FrameLoop(Host& host, Settings settings);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    Event<> beforeStep;
    Event<> afterStep;

    // One step with its hooks, a displayed frame of its own; false (nothing done) once stopped.
    bool Step();
    // One displayed frame: Time::StepsPerFrame() steps, as it is when the frame begins. Returns
    // the steps run.
    int Frame();
    // Frames until stopped, or until maxSteps steps have run when maxSteps >= 0. Returns the
    // steps run by this call.
    long Run(long maxSteps = -1);
    // Adds real seconds that passed (ignored unless positive and finite), counted
    // Time::StepsPerFrame() times over, and runs the steps now due as one displayed frame.
    // Returns the steps run by this call.
    int Advance(double realSeconds);
    // Forgets real time not yet stepped (after a pause, so the game does not catch up on it).
    void DropPending() { pending_ = 0; }

    void Stop() { stopped_ = true; }
    // Lets a stopped loop step again.
    void Resume() { stopped_ = false; }
    bool Stopped() const { return stopped_; }

    // Steps run since construction.
    long Steps() const { return steps_; }
    // During the hooks: the displayed frame under way (0 for the first) and the step's place in it.
    long FrameIndex() const { return frames_ - 1; }
    int StepInFrame() const { return stepInFrame_; }
    // Real time fed by Advance that has not been stepped yet, in seconds (less than one step,
    // unless stopped), and as a fraction of a step, for drawing between two steps.
    double Pending() const { return pending_; }
    float Alpha() const { return static_cast<float>(pending_ / settings_.stepSeconds); }
    const Settings& GetSettings() const { return settings_; }

private:
    Host& host_;
    Settings settings_;
    double pending_ = 0;
    long steps_ = 0;
    long frames_ = 0;
    int stepInFrame_ = 0;
    bool stopped_ = false;

    // A step; the first of a displayed frame at index 0.
    bool StepAt(int index);
};

}  // namespace engine
