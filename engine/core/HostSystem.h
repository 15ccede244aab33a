#pragma once

namespace engine {

// The frame phases in which host systems (physics, UI events, tweens, cameras…) do their work.
enum class FramePhase {
    AfterInput,  // 2: after input latched its presses
    Pointer,     // 5: UI pointer events, collider taps, triggers
    Tweens,      // 8: before LateUpdate
    Cameras,     // 9: camera blends, overlay widgets
    EndOfFrame,  // after 10, deferred destruction: what the frame shows is final (drawing)
};

// A module of the host that takes part in the frame. Created on demand by Host::System<T>().
class HostSystem {
public:
    virtual ~HostSystem() = default;
    virtual void OnFrame(FramePhase /*phase*/) {}
    // The application lost (true) or regained (false) the foreground; after the components hear it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Lower runs first within a phase (UI events before collider taps before triggers).
    virtual int Order() const { return 0; }
};

}  // namespace engine
