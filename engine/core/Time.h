#pragma once

namespace engine {

// The frame clocks. The host advances them in the first phase of every frame.
class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double Now() { return time_; }                  // scaled seconds since start
    static double UnscaledNow() { return unscaledTime_; }  // real seconds since start
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    static long FrameCount() { return frameCount_; }
    // Fixed simulation steps a front end runs per displayed frame (the game's speed switch): 1,
    // 2 or 4. Both clocks run that much faster against the wall clock; one step stays one step.
    static int StepsPerFrame() { return stepsPerFrame_; }
    // Any other value is taken as 1.
    static void SetStepsPerFrame(int steps) { stepsPerFrame_ = IsStepsPerFrame(steps) ? steps : 1; }
    static constexpr bool IsStepsPerFrame(int steps) { return steps == 1 || steps == 2 || steps == 4; }

    static void Advance(float realSeconds);
    static void Reset();  // program-start state

private:
    static inline float deltaTime_ = 0.f;
    static inline float unscaledDeltaTime_ = 0.f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.f;
    static inline long frameCount_ = 0;
    static inline int stepsPerFrame_ = 1;
};

}  // namespace engine
